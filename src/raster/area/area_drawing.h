#pragma once

#include "raster/area/local_area_grid.h"

namespace pondra {

class Eng;

/// Gives the cells of area `iftr` the value `c_areaCell` in the work grid, as far as they lie in the local window. The
/// cells that its outline passes belong to it, and those that the edge of a hole passes do not. The window's margin is
/// cleared.
void DrawAreaInLocalGrid(Eng& eng, int iftr, AreaHoles holes);

}  // namespace pondra
