#pragma once

#include "positions/filter/zone_overlap.h"

namespace pondra {

/// Whether the overlap that the label raster shows for the label at `ipos` is a real one. `mode` and `marked` are those
/// of `TestOverlapInSameZone`.
bool IsLabelOverlapSignificant(Eng& eng, int ilab, int ipos, ZoneMode mode = ZoneMode::AllLabels,
                               NumberRange marked = {});

}  // namespace pondra
