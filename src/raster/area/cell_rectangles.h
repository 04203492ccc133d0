#pragma once

#include <vector>

#include "raster/area/area_grid.h"

// Covers the occupied cells of a local grid, which are the positive ones, with rectangles.

namespace pondra {

/// Each occupied cell of the window joins the first rectangle that it lies in or adjoins on the right or above, or else
/// starts one. The rectangles may overlap and may hold empty cells.
std::vector<CellRect> CollectOccupiedCellRects(const AreaGrid& grid, const CellRect& window);

/// Unites each rectangle with the first later one that overlaps or adjoins it along a side, until no two do. A pass
/// that unites any keeps only the unions.
[[nodiscard]] std::vector<CellRect> MergeNearbyCellRects(std::vector<CellRect> rects);

/// Compares the areas between the centres of the corner cells, so a single row or column has none.
bool CellRectAreaLess(const CellRect& a, const CellRect& b);

/// `cell` when it is occupied or no cell of `rect` is; else the first occupied one of `rect`, column by column.
GridCell SnapPointToOccupiedCell(const AreaGrid& grid, const CellRect& rect, GridCell cell);

}  // namespace pondra
