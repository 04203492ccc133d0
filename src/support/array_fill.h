#pragma once

#include <algorithm>
#include <cstdint>

#include "support/bounded_array.h"

// A row is the first index of a grid and a column the second, so the cells of a column follow one another in storage.

namespace pondra {

/// Sets `count` cells in storage order from (row, column) on; none when `count` is not positive.
inline void FillArrayRun(BoundedArray<int32_t, 2>& grid, int32_t row, int32_t column, int64_t count, int32_t value) {
  std::ranges::fill(grid.Run(count, row, column), value);
}

/// Sets a rectangle of cells; none when either range is empty.
inline void FillArrayRect(BoundedArray<int32_t, 2>& grid, ArrayRange rows, ArrayRange columns, int32_t value) {
  for (int32_t column = columns.lower; column <= columns.upper; ++column) {
    FillArrayRun(grid, rows.lower, column, rows.extent(), value);
  }
}

}  // namespace pondra
