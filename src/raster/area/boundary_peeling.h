#pragma once

#include <cstdint>

// Takes the area in the work grid apart from its outline inwards, one layer of cells at a time.

namespace pondra {

struct LocalAreaGrid;

/// Starts on an area that has just been drawn. A `plain` start has each peel look at every column of a row, not only
/// at those that the trace reached.
void StartPeeling(LocalAreaGrid& grid, bool plain);

/// Makes the cells along the contours of what is left `c_tracedCell`, and returns their number.
int32_t TraceAreaBoundaryCells(LocalAreaGrid& grid);

/// Clears those cells in the work grid, and writes `layer` for them into the layers.
void PeelBoundaryLayer(LocalAreaGrid& grid, int32_t layer);

}  // namespace pondra
