/*
 * Groups the positive cells of a grid into rectangles, and joins rectangles that touch. One scan
 * grows them cell by cell, and repeated passes over pairs then unite them. A point that falls on
 * an empty cell of a rectangle can be moved to an occupied one.
 */
#include "raster/area/cell_rectangles.h"

#include <algorithm>

namespace pondra {
namespace {

bool TakesCell(const CellRect& rect, GridCell cell) {
  // The margin counts at the corners too: a rectangle of columns 2 to 4 and rows 2 to 3 takes cell
  // (5, 1), but not (3, 1) directly below it.
  const bool adjoinsRightOrTop = cell.column == rect.lastColumn + 1 || cell.row == rect.lastRow + 1;
  return (adjoinsRightOrTop ? WithMargin(rect) : rect).Contains(cell.column, cell.row);
}

/// 0 for ranges that overlap, 1 for adjacent ones.
int32_t Gap(CellRange a, CellRange b) { return std::max({0, a.first - b.last, b.first - a.last}); }

bool AreNearby(const CellRect& a, const CellRect& b) {
  // Rectangles that meet only at a corner have gaps of 1 + 1 = 2 and stay apart.
  return Gap(a.Columns(), b.Columns()) + Gap(a.Rows(), b.Rows()) <= 1;
}

std::vector<CellRect> UnionsOfNearbyRects(const std::vector<CellRect>& rects) {
  std::vector<CellRect> unions;
  for (auto rect = rects.begin(); rect != rects.end(); ++rect) {
    const auto partner =
        std::find_if(rect + 1, rects.end(), [&](const CellRect& later) { return AreNearby(*rect, later); });
    if (partner != rects.end()) unions.push_back(UnionOfRects(*rect, *partner));
  }
  return unions;
}

// Two by two cells give 1, and so outrank a row of nine, which gives 0.
int32_t AreaOf(const CellRect& rect) { return (rect.lastRow - rect.firstRow) * (rect.lastColumn - rect.firstColumn); }

}  // namespace

std::vector<CellRect> CollectOccupiedCellRects(const AreaGrid& grid, const CellRect& window) {
  std::vector<CellRect> rects;
  ForEachCell(window, [&](GridCell cell) {
    if (grid[cell] <= 0) return;
    const auto taker = std::ranges::find_if(rects, [&](const CellRect& rect) { return TakesCell(rect, cell); });
    if (taker == rects.end()) {
      rects.push_back(RectOfCell(cell));
    } else {
      *taker = UnionOfRects(*taker, RectOfCell(cell));
    }
  });
  return rects;
}

std::vector<CellRect> MergeNearbyCellRects(std::vector<CellRect> rects) {
  // The last rectangle has no later partner, so each pass returns fewer than it was given, and the
  // loop ends.
  for (auto unions = UnionsOfNearbyRects(rects); !unions.empty(); unions = UnionsOfNearbyRects(rects)) {
    rects = std::move(unions);
  }
  return rects;
}

bool CellRectAreaLess(const CellRect& a, const CellRect& b) { return AreaOf(a) < AreaOf(b); }

GridCell SnapPointToOccupiedCell(const AreaGrid& grid, const CellRect& rect, GridCell cell) {
  const auto isOccupied = [&](GridCell candidate) { return grid[candidate] > 0; };
  return isOccupied(cell) ? cell : FindCell(rect, isOccupied).value_or(cell);
}

}  // namespace pondra
