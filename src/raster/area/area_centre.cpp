#include "raster/area/area_centre.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/run/map_extent.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/area/local_grid_queries.h"
#include "raster/area/local_window_scope.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

constexpr int32_t c_largestCachedRoot = 10000;
constexpr int32_t c_rootNotComputed = -1;

/// A correction that changes by less than this from row to row counts as constant along a column.
constexpr double c_negligibleDrift = 0.01;

Point2D MeanOfAreaCells(const LocalAreaGrid& grid, const Envelope& envelope) {
  int32_t count = 0;
  GridCell sum;
  ForEachCell(grid.window, [&](GridCell cell) {
    if (grid.work[cell] <= 0) return;
    ++count;
    sum = sum + cell;
  });
  if (count == 0) return EnvelopeCentre(envelope);
  return {envelope.xmin + (sum.column - count / 2) * grid.cellWidth / count,
          envelope.ymin + (sum.row - count / 2) * grid.cellHeight / count};
}

/// For how many rows the rounded correction is taken to stay as it is, when the centre lies `offsetY` above that of
/// the seed cell.
int32_t RowsOfSteadyCorrection(const Eng& eng, double offsetY) {
  const double cellSize = eng.localAreaGrid().cellWidth;
  if (std::abs(2.0 * offsetY / cellSize) < c_negligibleDrift) return LocalRasterCellCount(eng);
  return std::max(0, TruncateToInt(cellSize / (2.0 * std::abs(offsetY))) - 1);
}

/// For square cells. A squared distance, in cells, is that from the seed cell plus a correction for where the centre
/// lies within that cell.
void BuildCentreDistanceGrid(Eng& eng) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  const GridCell seed = grid.seedCell;
  const double cellSize = grid.cellWidth;
  const Point2D offset = grid.g_areaCentre - RasterCellCentre(eng, seed.column, seed.row);
  const double squaredOffset = Dot(offset, offset) / (cellSize * cellSize);
  const int32_t steadyRows = RowsOfSteadyCorrection(eng, offset.y);

  // A centre far outside the window, as of an area with coordinates at the edge of the range, puts the seed cell so far
  // off that the distances in cells leave the range of 32 bits: they are worked out in doubles, exact for any map, and
  // the largest distance stands for those beyond it.
  for (int32_t column = grid.window.firstColumn; column <= grid.window.lastColumn; ++column) {
    const double across = static_cast<double>(column) - seed.column;
    std::optional<int32_t> correction;
    int32_t steadyUpTo = 0;
    for (int32_t row = grid.window.firstRow; row <= grid.window.lastRow; ++row) {
      const double up = static_cast<double>(row) - seed.row;
      if (row > steadyUpTo) {
        const int32_t exact = RoundHalfAway(2.0 * (across * offset.x + up * offset.y) / -cellSize + squaredOffset);
        if (exact != correction) steadyUpTo = row + steadyRows;
        correction = exact;
      }
      const double squared = across * across + up * up + *correction;
      const double largest = std::numeric_limits<int32_t>::max();
      grid.centreDistance.Cell(column, row) =
          RoundedRootOfHalf(grid, static_cast<int32_t>(std::clamp(squared, -largest, largest)));
    }
  }
}

}  // namespace

void FindAreaCentreCell(Eng& eng, int iftr) {
  const LocalWindowScope localWindow(eng, iftr);
  LocalAreaGrid& grid = eng.localAreaGrid();
  grid.g_areaCentre = MeanOfAreaCells(grid, eng.mapExtent());
  grid.seedCell = RasterCellOf(eng, grid.g_areaCentre);

  if (grid.cellWidth == grid.cellHeight) return BuildCentreDistanceGrid(eng);
  ForEachCell(grid.window,
              [&](GridCell cell) { grid.centreDistance[cell] = CentreRingOfCell(eng, cell.column, cell.row); });
}

int32_t RoundedRootOfHalf(LocalAreaGrid& grid, int32_t number) {
  if (number < 0) return 0;
  const auto compute = [=] { return RoundHalfAway(std::sqrt(number * 0.5)); };
  if (number > c_largestCachedRoot) return compute();

  if (grid.m_rootCache.empty()) grid.m_rootCache.assign(c_largestCachedRoot + 1, c_rootNotComputed);
  int32_t& root = grid.m_rootCache[number];
  if (root == c_rootNotComputed) root = compute();
  return root;
}

}  // namespace pondra
