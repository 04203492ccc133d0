#pragma once

#include <cstdint>

// Takes the area in the work grid apart from its outline inwards, one layer of cells at a time.

namespace pondra {

struct LocalAreaGrid;

/// Starts on an area that has just been drawn.
void StartPeeling(LocalAreaGrid& grid);

/// Makes the cells along the contours of what is left `c_tracedCell`, and returns their number.
int32_t TraceAreaBoundaryCells(LocalAreaGrid& grid);

/// Clears those cells in the work grid, and writes `layer` for them into the layers.
void PeelBoundaryLayer(LocalAreaGrid& grid, int32_t layer);

}  // namespace pondra
