#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/cell_rect.h"
#include "raster/raster_grid.h"

namespace pondra {

/// One bit for each cell of a raster. It takes no memory until it is first fitted to one.
class CellBitmap {
 public:
  /// Takes the size of the raster, with no bit set, unless it has that size already.
  void FitTo(const RasterGrid& raster) {
    const CellRect bounds{1, 1, raster.Columns(), raster.Rows()};
    if (bounds == m_bounds) return;
    m_bits.assign(static_cast<size_t>(raster.Columns()) * static_cast<size_t>(raster.Rows()), false);
    m_bounds = bounds;
  }

  bool IsSet(int32_t column, int32_t row) const { return m_bits[Index(column, row)]; }
  void Set(int32_t column, int32_t row) { m_bits[Index(column, row)] = true; }

  void Clear(const CellRect& cells) { Fill(cells, false); }
  void Set(const CellRect& cells) { Fill(cells, true); }

 private:
  void Fill(const CellRect& cells, bool value) {
    if (cells.Empty()) return;
    for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
      std::fill(m_bits.begin() + Index(column, cells.firstRow), m_bits.begin() + Index(column, cells.lastRow) + 1,
                value);
    }
  }

  std::ptrdiff_t Index(int32_t column, int32_t row) const {
    assert(m_bounds.Contains(column, row));
    return std::ptrdiff_t{column - 1} * m_bounds.lastRow + (row - 1);
  }

  CellRect m_bounds;
  std::vector<bool> m_bits;
};

}  // namespace pondra
