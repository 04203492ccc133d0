#pragma once

#include "engine/store/number_range.h"
#include "positions/filter/zone_overlap.h"

namespace pondra {

class Eng;

/// Whether the overlap that the label raster shows at a position is one that a reader would see: the label meets
/// another by their true shapes or, on a map of more than 100 labels, a large share of its footprint is covered. The
/// label must be out of the label raster. `mode` and `marked` are those of `TestOverlapInSameZone`.
bool IsLabelOverlapSignificant(Eng& eng, int ilab, int ipos, ZoneMode mode = ZoneMode::AllLabels,
                               NumberRange marked = {});

}  // namespace pondra
