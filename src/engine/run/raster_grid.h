#pragma once

#include <cstdint>
#include <string>

#include "support/bounded_array.h"

namespace pondra {

/// One of the engine's two rasters of weights.
struct RasterGrid {
  std::string name;                 ///< "F" for the feature raster, "L" for the label raster.
  BoundedArray<uint16_t, 2> cells;  ///< By (row, column), both from 1; the rows of a column lie side by side.
  int32_t levelShift = 0;           ///< A cell holds its weight shifted right by this many bits.
};

/// The weight of the cell in column `x` and row `y`.
inline int32_t RasterCellWeightAt(const RasterGrid& grid, int x, int y) {
  return int32_t{grid.cells.At(y, x)} << grid.levelShift;
}

}  // namespace pondra
