#pragma once

#include "raster/cell_rect.h"

namespace pondra {

class Eng;

/// Adds what these cells of the local grid cost in search mode `g_areaGenMode`, `c_areaSearchInside` to
/// `c_areaSearchOutside`, to `g_rasterScore` and `g_rasterBlocked`. Each strip of them beyond the local window counts
/// as outside the area, and as far from its centre as the middle of that strip.
void AddAreaGridCost(Eng& eng, const CellRect& cells);

}  // namespace pondra
