#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "geometry/cell_rect.h"

namespace pondra {

/// One cell of an area's local grid, or a step from one to another.
struct GridCell {
  int32_t column = 0;
  int32_t row = 0;

  friend GridCell operator+(GridCell cell, GridCell step) { return {cell.column + step.column, cell.row + step.row}; }
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

/// One number for each cell of an area's local window, all 0 at first. The window's columns and rows run from 1 to at
/// most `c_maxCells`, and the grid has one more on every side. The cells of one column are contiguous.
class AreaGrid {
 public:
  static constexpr int32_t c_maxCells = 100;

  int32_t& Cell(int32_t column, int32_t row) { return m_cells[Index(column, row)]; }
  const int32_t& Cell(int32_t column, int32_t row) const { return m_cells[Index(column, row)]; }

  int32_t& operator[](GridCell cell) { return Cell(cell.column, cell.row); }
  int32_t operator[](GridCell cell) const { return Cell(cell.column, cell.row); }

  /// The cells `rows` of a column, bottom to top; none for empty rows.
  std::span<int32_t> ColumnCells(int32_t column, CellRange rows) {
    if (rows.Empty()) return {};
    assert(Index(column, rows.last) >= Index(column, rows.first));
    return {&Cell(column, rows.first), static_cast<size_t>(rows.last - rows.first + 1)};
  }
  std::span<const int32_t> ColumnCells(int32_t column, CellRange rows) const {
    if (rows.Empty()) return {};
    assert(Index(column, rows.last) >= Index(column, rows.first));
    return {&Cell(column, rows.first), static_cast<size_t>(rows.last - rows.first + 1)};
  }

 private:
  static constexpr int32_t c_side = c_maxCells + 2;

  static size_t Index(int32_t column, int32_t row) {
    assert(column >= 0 && column < c_side && row >= 0 && row < c_side);
    return static_cast<size_t>(column * c_side + row);
  }

  std::vector<int32_t> m_cells = std::vector<int32_t>(c_side * c_side);
};

inline CellRect RectOfCell(GridCell cell) { return {cell.column, cell.row, cell.column, cell.row}; }

/// The rectangle with one more cell on every side.
inline CellRect WithMargin(const CellRect& cells) {
  return {cells.firstColumn - 1, cells.firstRow - 1, cells.lastColumn + 1, cells.lastRow + 1};
}

/// The smallest rectangle that holds both, of which neither may be empty.
CellRect UnionOfRects(const CellRect& a, const CellRect& b);

/// Visits the cells column by column, and each column upwards.
template <class Visit>
void ForEachCell(const CellRect& cells, Visit visit) {
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    for (int32_t row = cells.firstRow; row <= cells.lastRow; ++row) visit(GridCell{column, row});
  }
}

/// The first cell in that order that passes `test`.
template <class Test>
std::optional<GridCell> FindCell(const CellRect& cells, Test test) {
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    for (int32_t row = cells.firstRow; row <= cells.lastRow; ++row) {
      if (test(GridCell{column, row})) return GridCell{column, row};
    }
  }
  return std::nullopt;
}

void FillGridWindow(AreaGrid& grid, const CellRect& window, int32_t value);
void CopyGridWindow(AreaGrid& destination, const AreaGrid& source, const CellRect& window);

/// Gives `value` to every cell of the window whose present value passes `test`.
template <class Test>
void ReplaceGridValues(AreaGrid& grid, const CellRect& window, Test test, int32_t value) {
  ForEachCell(window, [&](GridCell cell) {
    if (test(grid[cell])) grid[cell] = value;
  });
}

/// At least 0.
int32_t GridWindowMaximum(const AreaGrid& grid, const CellRect& window);

int32_t GridNeighbourhoodSum(const AreaGrid& grid, const CellRect& cells);

/// The smallest rectangle that holds the window's positive cells, if it has any.
std::optional<CellRect> BoundsOfPositiveCells(const AreaGrid& grid, const CellRect& window);

}  // namespace pondra
