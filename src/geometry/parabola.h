#pragma once

#include <cmath>

#include "geometry/point.h"
#include "geometry/segment.h"

namespace pondra {

struct Parabola {
  double constant = 0.0;
  double linear = 0.0;
  double quadratic = 0.0;

  double At(double x) const { return (quadratic * x + linear) * x + constant; }

  /// The signed area under it from 0 to `x`.
  double AreaUpTo(double x) const { return constant * x + linear * (x * x / 2.0) + quadratic * (x * x * x / 3.0); }
};

/// The axes in which the curve on a chord is a function: y of x, or x of y when the chord is steeper than 45 degrees.
class ChordFrame {
 public:
  explicit ChordFrame(const Segment& chord)
      : m_isSteep(std::abs(chord.end.x - chord.start.x) < std::abs(chord.end.y - chord.start.y)) {}

  /// Takes a point into the frame, and equally out of it.
  Point2D operator()(Point2D point) const { return m_isSteep ? Point2D{point.y, point.x} : point; }

 private:
  bool m_isSteep;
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
