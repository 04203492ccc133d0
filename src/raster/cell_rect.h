#pragma once

#include <cstdint>

namespace pondra {

/// A rectangle of raster cells, both ends included.
struct CellRect {
  int32_t firstColumn = 0;
  int32_t firstRow = 0;
  int32_t lastColumn = 0;
  int32_t lastRow = 0;

  bool Contains(int32_t column, int32_t row) const {
    return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
  }

  friend bool operator==(const CellRect&, const CellRect&) = default;
};

}  // namespace pondra
