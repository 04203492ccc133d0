#pragma once

namespace pondra {

class Eng;

/// Stores the stretch of its feature that a boundary label belongs to: vertices from 1, with fractions of a segment.
void SetLabelLinePositions(Eng& eng, int ilab, int startVertex, int endVertex, double startFraction,
                           double endFraction);

/// `ForReading` simplifies the line and turns it the way the text reads.
enum class SubPathForm { AsDigitised, ForReading };

/// Builds the working paths from the label's feature.
void ExtractFeatureSubPath(Eng& eng, int ilab, SubPathForm form);

/// Whether slot 0 runs from the last vertex of the label's feature to its first.
bool IsWorkingPathReversed(const Eng& eng, int ilab);

/// Makes slot 1 the parallel of the graticule that runs through the `cnt` of a position.
void BuildPositionPath(Eng& eng, int ilab, int ipos);

/// Makes slot `destination` the parallel of slot `source` at `distance` to its left. A `tableRow` of 1 to 8 also fills
/// that row of `OffsetLengthTable`.
void OffsetWorkingPath(Eng& eng, int destination, int source, int ilab, double distance, int tableRow);

}  // namespace pondra
