#include "raster/area/local_grid_queries.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/records/corner_state.h"
#include "engine/run/run_state.h"
#include "model/features/area/area_queries.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/cell_sums.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

/// The cost of the deepest cells in a finished work grid.
constexpr int32_t c_deepestCell = 1;

bool IsFilled(const AreaGrid& work, const CellRect& cells) {
  return !FindCell(cells, [&](GridCell cell) { return work[cell] == 0; });
}

bool Encloses(const CellRect& outer, const CellRect& inner) { return inner.ClippedTo(outer) == inner; }

CellRect BoxAround(GridCell centre, int32_t columns, int32_t rows) {
  return {SaturatingAdd(centre.column, -columns), SaturatingAdd(centre.row, -rows),
          SaturatingAdd(centre.column, columns), SaturatingAdd(centre.row, rows)};
}

/// Widens `rows` downwards and upwards over the rows that pass `test`, as far as `limits`.
template <class Test>
CellRange WidenWhile(CellRange rows, CellRange limits, Test test) {
  while (rows.first > limits.first && test(rows.first - 1)) --rows.first;
  while (rows.last < limits.last && test(rows.last + 1)) ++rows.last;
  return rows;
}

/// One end of the label, as the boundary-column test sees it.
struct LabelEnd {
  int32_t column;
  int32_t inwards;      ///< The step towards the label's middle.
  int32_t passedLayer;  ///< Cells of this layer do not count.
  int32_t CellRect::*windowEdge;
};
constexpr int32_t c_layerPassedOnRight = 3;
constexpr int32_t c_layerPassedOnLeft = 4;

enum class ColumnVerdict { Clear, MayTouch, Undecided };

/// The layer of a cell, 0 beyond the window as around the area, so that a label that leaves the grid is seen to.
int32_t LayerAt(const LocalAreaGrid& grid, GridCell cell) {
  return grid.window.Contains(cell.column, cell.row) ? grid.layers[cell] : 0;
}

/// `rows` may reach beyond the window, and the column may lie beyond it.
ColumnVerdict TestBoundaryColumn(LocalAreaGrid& grid, const LabelEnd& end, CellRange rows, GridCell pointCell) {
  std::optional<GridCell> only;
  // A cell beyond the window counts at once, so that the walk ends within two of them.
  for (int32_t row = rows.first; row <= rows.last; ++row) {
    if (LayerAt(grid, {end.column, row}) == end.passedLayer) continue;
    if (only) return ColumnVerdict::Undecided;
    only = GridCell{end.column, row};
  }
  if (!only) return ColumnVerdict::Clear;

  if (LayerAt(grid, *only + GridCell{end.inwards, 0}) == end.passedLayer) grid.window.*end.windowEdge = end.column;
  return pointCell == *only ? ColumnVerdict::Clear : ColumnVerdict::MayTouch;
}

bool IsInRasterWindow(const Eng& eng, Point2D point) {
  return eng.rasterWindow().bounds.Contains(WorldToRasterCol(eng, point.x), WorldToRasterRow(eng, point.y));
}

}  // namespace

GridCell RasterCellOf(const Eng& eng, Point2D point) {
  return {WorldToRasterCol(eng, point.x), WorldToRasterRow(eng, point.y)};
}

GridCoverage PointInAreaGrid(const Eng& eng, Point2D point) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  const GridCell cell = RasterCellOf(eng, point);
  const bool isInside = grid.window.Contains(cell.column, cell.row) && grid.work[cell] != 0;
  return isInside ? GridCoverage::Inside : GridCoverage::Outside;
}

int32_t CentreRingOfCell(const Eng& eng, int32_t column, int32_t row) {
  const double distance = PointDistance(RasterCellCentre(eng, column, row), eng.localAreaGrid().g_areaCentre);
  return RoundHalfAway(distance / eng.rasterWindow().cellDiagonal);
}

GridCoverage ClassifyBoxInAreaGrid(const Eng& eng, Point2D point, int32_t columns, int32_t rows) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  const GridCell centre = RasterCellOf(eng, point);
  const CellRect box = BoxAround(centre, columns, rows);
  if (Encloses(grid.window, box) && (Encloses(grid.growRect, box) || IsFilled(grid.work, box))) {
    return GridCoverage::Inside;
  }
  return BoxMeetsAreaInGrid(eng, centre, columns, rows) ? GridCoverage::Partial : GridCoverage::Outside;
}

bool BoxMeetsAreaInGrid(const Eng& eng, GridCell centre, int32_t columns, int32_t rows) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  // Most boxes are asked about for a point on the area, whose own cell answers at once.
  if (!IsPlainRun(eng) && grid.window.Contains(centre.column, centre.row) && grid.work[centre] != 0) return true;
  const auto isInArea = [&](GridCell cell) { return grid.work[cell] != 0; };
  return FindCell(BoxAround(centre, columns, rows).ClippedTo(grid.window), isInArea).has_value();
}

bool SampleSegmentInAreaGrid(const Eng& eng, Point2D start, Point2D end, int iftr, Point2D reference, int numSteps,
                             double minDistance) {
  if (numSteps < 1 || !IsInRasterWindow(eng, start) || !IsInRasterWindow(eng, end)) return false;
  const Point2D step{(end.x - start.x) / numSteps, (end.y - start.y) / numSteps};
  Point2D sample = start;
  for (int taken = 0; taken < numSteps; ++taken, sample += step) {
    if (PointInAreaGrid(eng, sample) == GridCoverage::Inside && PointDistance(sample, reference) >= minDistance &&
        IsInEnvelopeAndArea(eng, iftr, sample)) {
      return true;
    }
  }
  return false;
}

bool IsRectInAreaGrid(const Eng& eng, const CellRect& cells) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  return Encloses(grid.window, cells) && IsFilled(grid.work, cells);
}

void GrowFilledRectangle(Eng& eng) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  const CellRect& window = grid.window;
  CellRect& rect = grid.growRect;
  if (!window.Contains(grid.seedCell.column, grid.seedCell.row) || grid.work[grid.seedCell] == 0) {
    rect = {window.lastColumn + 1, window.lastRow + 1, window.firstColumn - 1, window.firstRow - 1};
    grid.growFillPercent = 0.0;
    return;
  }

  // The empty margin ends the growth at the window's border.
  const auto isRowFilled = [&](int32_t row) { return IsFilled(grid.work, CellRect::Of(rect.Columns(), {row, row})); };
  const auto isColumnFilled = [&](int32_t column) {
    return IsFilled(grid.work, CellRect::Of({column, column}, rect.Rows()));
  };
  rect = RectOfCell(grid.seedCell);
  while (isRowFilled(rect.lastRow + 1)) ++rect.lastRow;
  while (isColumnFilled(rect.lastColumn + 1)) ++rect.lastColumn;
  while (isRowFilled(rect.firstRow - 1)) --rect.firstRow;
  while (isColumnFilled(rect.firstColumn - 1)) --rect.firstColumn;
  grid.growFillPercent = static_cast<double>(CellCount(rect)) / CellCount(window) * 100.0;
}

CellRange SetCellRunAround(const Eng& eng, GridCell cell) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  return WidenWhile({cell.row, cell.row}, grid.window.Rows(),
                    [&](int32_t row) { return grid.work.Cell(cell.column, row) != 0; });
}

CellRange FindPeakRunInGridLine(const Eng& eng, GridCell start, CellRange run, CellRange searched) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  const auto costAt = [&](int32_t row) { return grid.work.Cell(start.column, row); };
  if (costAt(start.row) == 0) return {start.row + 1, start.row - 1};

  // The start counts as far away, so that another cell of its depth beats it unless it is searched itself.
  const CellRange rows = grid.window.Rows();
  int32_t peakRow = start.row;
  int32_t peakDistance = rows.last - rows.first + 3;
  searched = searched.ClippedTo(rows);
  for (int32_t row = searched.first; row <= searched.last; ++row) {
    const int32_t distance = std::abs(row - start.row);
    if (costAt(row) > 0 && std::pair(costAt(row), distance) < std::pair(costAt(peakRow), peakDistance)) {
      peakRow = row;
      peakDistance = distance;
    }
  }

  const CellRange limits = CellRange{run.first - 1, run.last + 1}.ClippedTo(rows);
  const auto isAsDeep = [&](int32_t row) { return costAt(row) != 0 && costAt(row) <= costAt(peakRow); };
  return WidenWhile({peakRow, peakRow}, limits, isAsDeep).ClippedTo(limits);
}

std::optional<GridCell> FindLeastConnectedCell(const Eng& eng) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  std::optional<GridCell> least;
  int32_t leastSum = INT32_MAX;
  for (int32_t row = grid.window.lastRow - 1; row > grid.window.firstRow; --row) {
    for (int32_t column = grid.window.firstColumn + 1; column < grid.window.lastColumn; ++column) {
      const GridCell cell{column, row};
      if (grid.work[cell] != c_deepestCell) continue;
      const int32_t sum = GridNeighbourhoodSum(grid.work, WithMargin(RectOfCell(cell)));
      if (sum < leastSum) {
        least = cell;
        leastSum = sum;
      }
    }
  }
  return least;
}

bool NeighbourhoodHasLevel(const Eng& eng, GridCell cell, int32_t level) {
  return GridWindowMaximum(eng.localAreaGrid().work, WithMargin(RectOfCell(cell))) >= level;
}

bool ClassifyPointByBoundaryColumns(Eng& eng, Point2D point, int32_t firstRow) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  const Envelope& searchBox = eng.corners().g_searchBox;
  const CellRect box = WorldToRasterRect(eng, searchBox);
  // Each end is held back to the window on its own side only, and the rows at its top: a label that hangs out of
  // the grid below or to one side meets the cells beyond it, which lie outside the area.
  const CellRect& window = grid.window;
  const CellRange rows{firstRow, std::min(box.lastRow, window.lastRow)};

  LabelEnd nearer{std::min(box.lastColumn, window.lastColumn), -1, c_layerPassedOnRight, &CellRect::firstColumn};
  LabelEnd farther{std::max(box.firstColumn, window.firstColumn), 1, c_layerPassedOnLeft, &CellRect::lastColumn};
  if (point.x < EnvelopeCentre(searchBox).x) std::swap(nearer, farther);

  const GridCell pointCell = RasterCellOf(eng, point);
  ColumnVerdict verdict = TestBoundaryColumn(grid, nearer, rows, pointCell);
  if (verdict == ColumnVerdict::Undecided) verdict = TestBoundaryColumn(grid, farther, rows, pointCell);
  return verdict != ColumnVerdict::Clear;
}

}  // namespace pondra
