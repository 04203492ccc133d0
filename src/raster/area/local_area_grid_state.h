#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/cell_rect.h"
#include "geometry/envelope.h"
#include "geometry/point.h"
#include "raster/area/area_grid.h"
#include "support/held_apart.h"
#include "support/numeric.h"
#include "support/random.h"

namespace pondra {

/// What a cell of the local grid costs in one search mode.
struct AreaCellCosts {
  int32_t outsideValue = 0;
  int32_t outsideWeight = 0;
  int32_t layerWeight = 0;     ///< Favours cells deep inside the area.
  int32_t distanceWeight = 0;  ///< Favours cells near its centre.
};

/// The costs of search modes 1 to 3, at index mode - 1.
using AreaCostTable = std::array<AreaCellCosts, 3>;
inline constexpr AreaCostTable c_startAreaCosts{{{0, 0, 2, 1}, {0, 2, 4, 1}, {1, 1, 1, 1}}};

/// The indices in that table of the modes for labels that keep inside their area, and that may overrun it.
inline constexpr size_t c_insideCosts = 0;
inline constexpr size_t c_overrunningCosts = 1;

/// What the work grid holds while an area is drawn and peeled.
inline constexpr int32_t c_areaCell = 1;
inline constexpr int32_t c_tracedCell = 2;  ///< In the layer that comes off next.

/// What is left of the area while its layers are peeled off.
struct AreaPeeling {
  std::array<CellRange, AreaGrid::c_maxCells + 1> rowSpans;  ///< By row: columns that hold all its cells.
  bool allRowsConvex = true;  ///< Every row is one unbroken run, so that one contour goes round it all.
  CellRange searchRows;       ///< Where the next trace looks for its contours.
  /// By row: columns that hold all the cells traced since the last layer came off, so that a peel need not look
  /// beyond them.
  std::array<CellRange, AreaGrid::c_maxCells + 1> tracedColumns;
  bool plain = false;  ///< A peel looks at every column of each row's span, traced or not.
};

/// A local grid as it was built, kept so that it need not be built again.
struct SavedAreaGrid {
  CellRect window;
  AreaGrid work;
  AreaGrid layers;
  AreaGrid centreDistance;
  Point2D centre;
  GridCell seedCell;
  AreaCellCosts overrunningCosts = c_startAreaCosts[c_overrunningCosts];
};

/// What tells the builds of local grids apart at a glance: see `KeyOfLocalGrid`.
using LocalGridKeyBits = std::array<uint64_t, 8>;

/// The grids kept of the areas built more than once alike; see kept_local_grids.h.
struct LocalGridMemo;

/// The search modes of the local grid, as `g_areaGenMode` holds them: what a footprint makes of a cell outside the
/// area.
inline constexpr int32_t c_areaSearchOff = 0;          ///< Footprints are scored on the map's rasters.
inline constexpr int32_t c_areaSearchInside = 1;       ///< Such a cell is counted, and costs nothing.
inline constexpr int32_t c_areaSearchOverrunning = 2;  ///< Such a cell has a cost of its own.
inline constexpr int32_t c_areaSearchOutside = 3;      ///< Only its distance counts, and a cell of the area blocks.

/// A small raster of the one area that is being labelled.
struct LocalAreaGrid {
  LocalAreaGrid();
  LocalAreaGrid(const LocalAreaGrid&);
  LocalAreaGrid(LocalAreaGrid&&);
  LocalAreaGrid& operator=(const LocalAreaGrid&);
  LocalAreaGrid& operator=(LocalAreaGrid&&);
  ~LocalAreaGrid();

  /// The column or row of a coordinate, which may lie outside the window. The quotient is truncated, so whatever is
  /// less than a cell before the origin still belongs to the first.
  int32_t ColumnOf(double x) const { return SaturatingAdd(TruncateToInt((x - origin.x) / cellWidth), 1); }
  int32_t RowOf(double y) const { return SaturatingAdd(TruncateToInt((y - origin.y) / cellHeight), 1); }
  GridCell CellOf(Point2D point) const { return {ColumnOf(point.x), RowOf(point.y)}; }

  double ColumnCentreX(int32_t column) const { return origin.x + (column - 0.5) * cellWidth; }
  double RowCentreY(int32_t row) const { return origin.y + (row - 0.5) * cellHeight; }
  Point2D CentreOf(GridCell cell) const { return {ColumnCentreX(cell.column), RowCentreY(cell.row)}; }

  CellRect window;  ///< The cells that the area takes. Those around it are 0 in `work` and `layers`.
  Point2D origin;   ///< The lower-left corner of the area's envelope, and so of cell (1, 1).
  double cellWidth = 1.0;
  double cellHeight = 1.0;
  double cellRatio = 1.0;  ///< The diagonal of a cell over that of a cell of the map's raster.

  Point2D g_areaCentre;  ///< The mean of the area's cells.
  GridCell seedCell;     ///< The cell of that point, which need not belong to the area.

  CellRect growRect;             ///< The filled rectangle that was grown around the seed cell.
  double growFillPercent = 0.0;  ///< Its share of the window.

  /// 0 outside the area. Once the grid is built, the cost of the cell's layer inside it: 1 for the deepest cells.
  AreaGrid work;
  /// 0 outside the area, 1 along its outline, and so on inwards. Its other cells than 0 are the "marked" ones, at which
  /// labels are tried.
  AreaGrid layers;
  AreaGrid centreDistance;  ///< From the cell to `g_areaCentre`, in cell diagonals.

  AreaGrid builtWork;  ///< `work` and `layers` as they were built or restored last.
  AreaGrid builtLayers;
  std::array<SavedAreaGrid, 2> snapshots;  ///< By `AreaGridSnapshot`.
  AreaPeeling peeling;

  int32_t g_areaGenMode = c_areaSearchOff;  ///< While it is not off, footprints are scored on this grid.
  AreaCostTable m_areaGenTable = c_startAreaCosts;
  bool g_areaRasterReady = false;  ///< The second snapshot holds the area in hand.

  std::vector<int32_t> m_rootCache;  ///< Of `RoundedRootOfHalf`. Filled on demand; -1 is not computed yet.
  /// The generator as each seed starts it, by seed: the sampling of marked cells seeds it with their number, and
  /// seeding takes far longer than a copy. Filled on demand.
  std::vector<std::optional<Random>> m_seededRandoms;
  /// The grids of the areas built more than once alike, under the key of their build, as many as their budget holds.
  /// Filled on demand.
  HeldApart<LocalGridMemo> keptGrids;
};

}  // namespace pondra
