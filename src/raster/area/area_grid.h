#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pondra {

/// One number for each cell of an area's local window, all 0 at first. The window's columns and rows run from 1 to at
/// most `c_maxCells`, and the grid has one more on every side. The cells of one column are contiguous.
class AreaGrid {
 public:
  static constexpr int32_t c_maxCells = 100;

  int32_t& Cell(int32_t column, int32_t row) { return m_cells[Index(column, row)]; }
  const int32_t& Cell(int32_t column, int32_t row) const { return m_cells[Index(column, row)]; }

 private:
  static constexpr int32_t c_side = c_maxCells + 2;

  static size_t Index(int32_t column, int32_t row) {
    assert(column >= 0 && column < c_side && row >= 0 && row < c_side);
    return static_cast<size_t>(column * c_side + row);
  }

  std::vector<int32_t> m_cells = std::vector<int32_t>(c_side * c_side);
};

}  // namespace pondra
