#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/point.h"
#include "raster/area/area_grid.h"
#include "raster/cell_rect.h"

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

/// A small raster of the one area that is being labelled.
struct LocalAreaGrid {
  CellRect window;
  double cellWidth = 1.0;
  double cellHeight = 1.0;
  Point2D g_areaCentre;

  CellRect growRect;             ///< The filled rectangle that was grown around the seed cell.
  double growFillPercent = 0.0;  ///< Its share of the window.

  AreaGrid work;            ///< 0 outside the area. Once the grid is built, the cost of the cell's layer inside it.
  AreaGrid centreDistance;  ///< From the cell to `g_areaCentre`, in cell diagonals.

  int32_t g_areaGenMode = 0;  ///< The search mode, 1 to 3. While it is not 0, footprints are scored on this grid.
  AreaCostTable m_areaGenTable = c_startAreaCosts;
  bool g_areaRasterReady = false;  ///< The second snapshot holds the area in hand.

  std::vector<int32_t> m_rootCache;  ///< Of `RoundedRootOfHalf`. Filled on demand; -1 is not computed yet.
};

}  // namespace pondra
