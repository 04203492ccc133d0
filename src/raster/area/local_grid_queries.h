#pragma once

#include <cstdint>
#include <optional>

#include "geometry/point.h"
#include "raster/area/area_grid.h"

// Questions to the local grid of the area in hand. For those that take a point, it must be the raster window.

namespace pondra {

class Eng;

/// How much of something lies on the cells of the area in the local grid.
enum class GridCoverage : int8_t { Outside = 0, Partial = 1, Inside = 2 };

/// The cell that holds a point, by the raster window's transform. It may lie outside the window.
GridCell RasterCellOf(const Eng& eng, Point2D point);

/// `Inside` when the cell of `point` lies in the window and belongs to the area, else `Outside`.
GridCoverage PointInAreaGrid(const Eng& eng, Point2D point);

/// The distance from a cell of the raster window to `g_areaCentre`, in whole cell diagonals. The cell may lie outside
/// the window.
int32_t CentreRingOfCell(const Eng& eng, int32_t column, int32_t row);

/// How much of the box of cells that reaches so many `columns` and `rows` to either side of the point's cell belongs to
/// the area. A box that leaves the window is `Partial` at best. `growRect` must be this grid's.
GridCoverage ClassifyBoxInAreaGrid(const Eng& eng, Point2D point, int32_t columns, int32_t rows);

/// Whether any cell of the box around `centre`, as above, lies in the window and belongs to the area: whether the box
/// is not `Outside`.
bool BoxMeetsAreaInGrid(const Eng& eng, GridCell centre, int32_t columns, int32_t rows);

/// Walks from `start` towards `end` in `numSteps` equal steps, `end` excluded, and tells whether a step lies in area
/// `iftr`, also by the local area grid, and at least `minDistance` from `reference`. False when an end lies outside the
/// current raster window.
bool SampleSegmentInAreaGrid(const Eng& eng, Point2D start, Point2D end, int iftr, Point2D reference, int numSteps,
                             double minDistance);

/// Whether every cell of `cells` lies in the window and belongs to the area.
bool IsRectInAreaGrid(const Eng& eng, const CellRect& cells);

/// Sets `growRect` and `growFillPercent`: from the seed cell, the rectangle grows up, right, down and left, each once
/// and as far as it stays in the area. It is empty when the seed cell is not in the area.
void GrowFilledRectangle(Eng& eng);

/// The rows of the unbroken run of the area's cells above and below a cell of the window, that cell included.
CellRange SetCellRunAround(const Eng& eng, GridCell cell);

/// Finds the deepest cell among the `searched` rows of the column of `start`, the nearest to `start` of equal ones. The
/// answer is the rows around it that are at least as deep, no more than one beyond `run`. Empty when `start`, a cell of
/// the window or its margin, is not in the area.
CellRange FindPeakRunInGridLine(const Eng& eng, GridCell start, CellRange run, CellRange searched);

/// Of the deepest cells that are not on the window's border, the one whose neighbours add up to least; the topmost, and
/// then the leftmost, of equal ones.
std::optional<GridCell> FindLeastConnectedCell(const Eng& eng);

/// Whether a cell of the window, or one of its eight neighbours, holds `level` or more in the work grid.
bool NeighbourhoodHasLevel(const Eng& eng, GridCell cell, int32_t level);

/// A first test of whether the label in the search box can touch the area, by the layers under its two ends from
/// `firstRow` up; cells beyond the window count as outside the area. The end that is nearer to `point` is tried first.
/// It may narrow the local window to an end's column: the caller puts that back.
bool ClassifyPointByBoundaryColumns(Eng& eng, Point2D point, int32_t firstRow);

}  // namespace pondra
