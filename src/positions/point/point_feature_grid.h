#pragma once

#include <array>
#include <vector>

#include "geometry/point.h"

namespace pondra {

class Eng;

/// Where the point features that have a weight stand, by cell of the map. It is built on first use in each run, with
/// about `c_pointsPerCell` points to a cell, and never fewer than `c_minDivisions` columns and rows. Points off the map
/// lie in the nearest cell.
struct PointFeatureGrid {
  static constexpr int c_minDivisions = 10;
  static constexpr int c_maxDivisions = 1000;
  static constexpr int c_pointsPerCell = 8;

  /// Columns and rows count from 0.
  std::vector<Point2D>& Cell(int column, int row) { return cells[column * divisions + row]; }

  int divisions = c_minDivisions;  ///< Columns, and as many rows.
  std::vector<std::vector<Point2D>> cells;
  bool built = false;
};

/// Whether a position of the label of point `iftr` may stay: not when its bounds, border included, hold another point
/// feature, unless that lies on the very same spot. A label that is never deleted, has a range of offsets or may shift
/// is not tested, and neither is a position that covers nothing in the feature raster.
bool IsPositionClearOfPointFeatures(Eng& eng, int ilab, int iftr, int ipos);

}  // namespace pondra
