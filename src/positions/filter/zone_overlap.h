#pragma once

#include "engine/store/number_range.h"

// Finds the placed labels that a label meets by their true shapes, where the label raster is too coarse. Both searches
// build the zone grid on first use, and lay other labels out.

namespace pondra {

class Eng;

/// The labels that an overlap test looks at.
enum class ZoneMode {
  AllLabels = 1,
  MarkedLabels = 2,  ///< Those of a given range that `MarkZoneLabelsNearFeature` has marked.
};

/// Whether the label at `ipos` overlaps an active label at its chosen position. For a label without a box the cells of
/// both are first shrunk by a tenth, since glyphs do not fill them.
bool TestOverlapInSameZone(Eng& eng, ZoneMode mode, int ilab, int ipos, NumberRange marked = {});

/// Marks the active labels that stand where some position of `ilab` could, and no others. Returns the first and the
/// last of them, or 0 and 0.
NumberRange MarkZoneLabelsNearFeature(Eng& eng, int ilab);

bool GetLabelNearMark(const Eng& eng, int ilab);
void SetLabelNearMark(Eng& eng, int ilab, bool near);

}  // namespace pondra
