#pragma once

#include <array>
#include <vector>

#include "geometry/point.h"

namespace pondra {

class Eng;

/// Where the point features that have a weight stand, by cell of the map. It is built on first use in each run. Points
/// off the map lie in the nearest cell.
struct PointFeatureGrid {
  static constexpr int c_divisions = 10;

  /// Columns and rows count from 0.
  std::vector<Point2D>& Cell(int column, int row) { return cells[column * c_divisions + row]; }

  std::array<std::vector<Point2D>, c_divisions * c_divisions> cells;
  bool built = false;
};

/// Whether a position of the label of point `iftr` may stay: not when its bounds, border included, hold another point
/// feature, unless that lies on the very same spot. A label that is never deleted, has a range of offsets or may shift
/// is not tested, and neither is a position that covers nothing in the feature raster.
bool IsPositionClearOfPointFeatures(Eng& eng, int ilab, int iftr, int ipos);

}  // namespace pondra
