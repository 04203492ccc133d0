#pragma once

#include <vector>

#include "geometry/point.h"

namespace pondra {

class Polyline;

/// A place that is farther from an area's outline than the places on either side of it.
struct RidgePoint {
  Point2D point;
  double depth = 0.0;  ///< The distance to the outline.
};

/// The ridge of the area inside `outline`, as centres of the cells of a grid of about 10000. It starts at the deepest
/// cell and grows, one cell thick, always into the deepest cell next to it. Empty for an outline without width or
/// height.
std::vector<RidgePoint> FindRidgePoints(const Polyline& outline);

}  // namespace pondra
