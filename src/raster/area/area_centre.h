#pragma once

#include <cstdint>

namespace pondra {

class Eng;
struct LocalAreaGrid;

/// Sets `g_areaCentre`, the seed cell and the distance grid from the work grid of area `iftr`. Without any cell, the
/// centre is that of the envelope. Leaves the working extent and the raster window those of the whole map.
void FindAreaCentreCell(Eng& eng, int iftr);

/// The integer nearest to the square root of half of `number`, by way of `m_rootCache`; 0 for a negative number.
int32_t RoundedRootOfHalf(LocalAreaGrid& grid, int32_t number);

}  // namespace pondra
