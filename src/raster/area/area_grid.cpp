/*
 * Fills, copies and sums rectangular windows of an `AreaGrid`, and finds their largest value or
 * the bounds of their positive cells. The functions keep no state and do not clip, so a window
 * must lie within columns and rows 0 to 101, margin included. Copying and the search for bounds
 * take whole column spans, the rest goes cell by cell.
 */
#include "raster/area/area_grid.h"

#include <algorithm>

namespace pondra {

CellRect UnionOfRects(const CellRect& a, const CellRect& b) {
  return {std::min(a.firstColumn, b.firstColumn), std::min(a.firstRow, b.firstRow),
          std::max(a.lastColumn, b.lastColumn), std::max(a.lastRow, b.lastRow)};
}

void FillGridWindow(AreaGrid& grid, const CellRect& window, int32_t value) {
  ForEachCell(window, [&](GridCell cell) { grid[cell] = value; });
}

void CopyGridWindow(AreaGrid& destination, const AreaGrid& source, const CellRect& window) {
  // The cells of a column lie together, and are copied at once.
  for (int32_t column = window.firstColumn; column <= window.lastColumn; ++column) {
    const std::span<const int32_t> cells = source.ColumnCells(column, window.Rows());
    std::copy(cells.begin(), cells.end(), destination.ColumnCells(column, window.Rows()).begin());
  }
}

int32_t GridWindowMaximum(const AreaGrid& grid, const CellRect& window) {
  // The start at 0 is also the answer for an empty window and for one that holds only negative
  // cells.
  int32_t largest = 0;
  ForEachCell(window, [&](GridCell cell) { largest = std::max(largest, grid[cell]); });
  return largest;
}

int32_t GridNeighbourhoodSum(const AreaGrid& grid, const CellRect& cells) {
  int32_t sum = 0;
  ForEachCell(cells, [&](GridCell cell) { sum += grid[cell]; });
  return sum;
}

std::optional<CellRect> BoundsOfPositiveCells(const AreaGrid& grid, const CellRect& window) {
  // Only the lowest and the highest positive cell of a column can widen the bounds.
  const auto isPositive = [](int32_t value) { return value > 0; };
  std::optional<CellRect> bounds;
  for (int32_t column = window.firstColumn; column <= window.lastColumn; ++column) {
    const std::span<const int32_t> cells = grid.ColumnCells(column, window.Rows());
    const auto lowest = std::ranges::find_if(cells, isPositive);
    if (lowest == cells.end()) continue;
    const auto highest = std::ranges::find_if(cells.rbegin(), cells.rend(), isPositive);
    // With rows 1 to 10, a lowest hit at index 2 gives row 3, and a highest hit one step below the
    // top gives row 9. The backward search cannot fail here, as the forward one has found a cell.
    const CellRect spanned{column, window.firstRow + static_cast<int32_t>(lowest - cells.begin()), column,
                           window.lastRow - static_cast<int32_t>(highest - cells.rbegin())};
    bounds = bounds ? UnionOfRects(*bounds, spanned) : spanned;
  }
  return bounds;
}

}  // namespace pondra
