#pragma once

#include "geometry/point.h"

namespace pondra {

struct Parabola {
  double constant = 0.0;
  double linear = 0.0;
  double quadratic = 0.0;

  double At(double x) const { return (quadratic * x + linear) * x + constant; }

  /// The signed area under it from 0 to `x`.
  double AreaUpTo(double x) const { return constant * x + linear * (x * x / 2.0) + quadratic * (x * x * x / 3.0); }
};

/// The three points must differ in x.
inline Parabola ParabolaThrough(Point2D start, Point2D middle, Point2D end) {
  const double firstSlope = (middle.y - start.y) / (middle.x - start.x);
  const double secondSlope = (end.y - middle.y) / (end.x - middle.x);
  const double quadratic = (secondSlope - firstSlope) / (end.x - start.x);
  const double linear = firstSlope - quadratic * (start.x + middle.x);
  return {start.y - (quadratic * start.x + linear) * start.x, linear, quadratic};
}

}  // namespace pondra
