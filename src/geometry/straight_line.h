#pragma once

#include <cstdint>

#include "geometry/path/coord_arrays.h"
#include "geometry/point.h"

namespace pondra {

/// Which coordinate a SlopeLine gives as a function of the other.
enum class SlopeKind : int32_t {
  YOfX = 1,  ///< y = slope * x + intercept
  XOfY = 2,  ///< x = slope * y + intercept
};

/// An endless straight line, in the form that keeps its slope between -1 and 1.
struct SlopeLine {
  SlopeKind kind = SlopeKind::YOfX;
  double slope = 0.0;
  double intercept = 0.0;
};

/// The line through two points; the horizontal one when they are equal.
SlopeLine LineThroughPoints(Point2D first, Point2D second);

/// The perpendicular distance of a point from a line; never negative.
double DistanceToSlopeLine(Point2D point, const SlopeLine& line);

/// A range of distances from a directed line, positive on its left.
struct SignedDistanceRange {
  double min = 0.0;
  double max = 0.0;
};

/// The range of the distances of `points` from the line that runs through `from` and `to`. It widens `start`, so by
/// default it includes 0; `start` is in units of distance times the length from `from` to `to`. When those two are
/// equal there is no line, and `start` comes back as it is.
SignedDistanceRange LineEquationRange(Point2D from, Point2D to, CoordArrays points, SignedDistanceRange start = {});

}  // namespace pondra
