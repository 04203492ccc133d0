#pragma once

#include "geometry/cell_rect.h"

namespace pondra {

class Eng;

/// Adds what these cells of the local grid cost in search mode `g_areaGenMode`, `c_areaSearchInside` to
/// `c_areaSearchOutside`, to `g_rasterScore` and `g_rasterBlocked`. Each strip of them beyond the local window counts
/// as outside the area, and as far from its centre as the middle of that strip.
void AddAreaGridCost(Eng& eng, const CellRect& cells);

/// Whether cells beyond the local window can no longer change what `AddAreaGridCost` sums in the present mode. They
/// only ever add to one sum, the count in mode inside and the score in the others, and no longer once it is full.
bool AreaCellsBeyondWindowAddNothing(const Eng& eng);

}  // namespace pondra
