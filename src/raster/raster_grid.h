#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pondra {

/// A raster of 16-bit weights. Columns and rows start at 1, and the cells of one column are contiguous. A cell's weight
/// is its value shifted left by the level shift. Each column keeps a stamp that is new whenever its cells may have
/// changed (every writable access to them), so that what is worked out from a column can tell when it is stale; an
/// exact undo may give a column its earlier stamp back.
class RasterGrid {
 public:
  /// `name` is a text that outlives the raster.
  explicit RasterGrid(std::string_view name = {}) : m_name(name) {}

  std::string_view Name() const { return m_name; }

  /// Gives the raster its size, with every cell 0.
  void Allocate(int32_t columns, int32_t rows) {
    m_cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    m_columns = columns;
    m_rows = rows;
    m_columnStamps.assign(static_cast<size_t>(columns), ++m_lastStamp);
  }
  void Free() {
    const uint64_t lastStamp = m_lastStamp;
    *this = RasterGrid(m_name);
    m_lastStamp = lastStamp;
  }
  void Clear() {
    std::fill(m_cells.begin(), m_cells.end(), 0);
    std::fill(m_columnStamps.begin(), m_columnStamps.end(), ++m_lastStamp);
  }

  int32_t Columns() const { return m_columns; }
  int32_t Rows() const { return m_rows; }
  int32_t LevelShift() const { return m_levelShift; }
  void SetLevelShift(int32_t shift) { m_levelShift = shift; }

  /// A cell to write, and those after it in its column through a pointer taken from it.
  uint16_t& Cell(int32_t column, int32_t row) {
    const size_t index = Index(column, row);
    m_columnStamps[static_cast<size_t>(column - 1)] = ++m_lastStamp;
    return m_cells[index];
  }
  const uint16_t& Cell(int32_t column, int32_t row) const { return m_cells[Index(column, row)]; }

  /// Changes whenever the column's cells may have changed, and comes back to a value it had only along with the very
  /// cells that the column held under it.
  uint64_t ColumnStamp(int32_t column) const { return m_columnStamps[static_cast<size_t>(column - 1)]; }
  /// Gives the column a stamp it had before, which the caller knows its cells to hold again as they did then.
  void RestoreColumnStamp(int32_t column, uint64_t stamp) { m_columnStamps[static_cast<size_t>(column - 1)] = stamp; }
  /// Likewise for any cell of the raster.
  uint64_t LastStamp() const { return m_lastStamp; }

  /// Equal cells, size and level shift; the stamps do not count.
  friend bool operator==(const RasterGrid& a, const RasterGrid& b) {
    return a.m_name == b.m_name && a.m_cells == b.m_cells && a.m_columns == b.m_columns && a.m_rows == b.m_rows &&
           a.m_levelShift == b.m_levelShift;
  }

 private:
  size_t Index(int32_t column, int32_t row) const {
    assert(column >= 1 && column <= m_columns && row >= 1 && row <= m_rows);
    return static_cast<size_t>(column - 1) * static_cast<size_t>(m_rows) + static_cast<size_t>(row - 1);
  }

  std::string_view m_name;
  std::vector<uint16_t> m_cells;
  int32_t m_columns = 0;
  int32_t m_rows = 0;
  int32_t m_levelShift = 0;
  std::vector<uint64_t> m_columnStamps;
  uint64_t m_lastStamp = 0;
};

/// The weight of the cell in column `x` and row `y`.
inline int32_t RasterCellWeightAt(const RasterGrid& grid, int32_t x, int32_t y) {
  return int32_t{grid.Cell(x, y)} << grid.LevelShift();
}

}  // namespace pondra
