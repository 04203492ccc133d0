#pragma once

#include "geometry/path/polyline.h"

// The path in slot 1 of the working paths: the label's stretch of its feature, or the graticule under one of its
// positions. Curved text is laid on it, or on paths made from it.

namespace pondra {

class Eng;

/// The stretch of its feature that a label belongs to: vertices from 1, each with a fraction of the segment behind it.
struct LabelLinePositions {
  int startVertex = 1;
  int endVertex = 1;
  double startFraction = 0.0;
  double endFraction = 0.0;
};

/// Stores that of one of the paired labels along a shared boundary. On a ring it may run over the first vertex.
void SetLabelLinePositions(Eng& eng, int ilab, int startVertex, int endVertex, double startFraction,
                           double endFraction);

/// The whole feature for any other label.
LabelLinePositions GetLabelLinePositions(const Eng& eng, int ilab);

/// The whole line of feature `iftr`, as its vertices are now. Lines taken lately are handed out again as copies that
/// share their points and lengths with those given before.
Polyline WholeFeatureLine(Eng& eng, int iftr);

/// `ForReading` turns a street or a shared boundary the way its text reads, and simplifies a street.
enum class SubPathForm { AsDigitised, ForReading };

/// Makes slot 1 that stretch, and forgets the working label. For a label that is laid along an open street,
/// `ForReading` also leaves the simplified line in slots 0 and 3, cuts its junctions off slot 1, and makes slot 2 the
/// reverse of that.
void ExtractFeatureSubPath(Eng& eng, int ilab, SubPathForm form);

/// Whether slot 0 runs from the last vertex of the label's feature to its first.
bool IsWorkingPathReversed(const Eng& eng, int ilab);

/// Makes slot 1 the parallel of the graticule that runs through the `cnt` of a position, and forgets the working label.
void BuildPositionPath(Eng& eng, int ilab, int ipos);

}  // namespace pondra
