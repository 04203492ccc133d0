#pragma once

#include <cmath>

#include "geometry/tolerance.h"
#include "pondra/core_types.h"

namespace pondra {

/// A point or a vector in the plane, y upwards. `==` compares exactly.
using Point2D = ZtPoint;

constexpr Point2D operator+(Point2D a, Point2D b) { return {a.x + b.x, a.y + b.y}; }
constexpr Point2D operator-(Point2D a, Point2D b) { return {a.x - b.x, a.y - b.y}; }
constexpr Point2D operator-(Point2D vector) { return {-vector.x, -vector.y}; }
constexpr Point2D operator*(Point2D vector, double factor) { return {vector.x * factor, vector.y * factor}; }
constexpr Point2D operator*(double factor, Point2D vector) { return vector * factor; }
constexpr Point2D& operator+=(Point2D& point, Point2D vector) { return point = point + vector; }
constexpr Point2D& operator-=(Point2D& point, Point2D vector) { return point = point - vector; }
constexpr Point2D& operator*=(Point2D& vector, double factor) { return vector = vector * factor; }

/// Multiplies by the reciprocal of `divisor`, which must not be 0.
constexpr Point2D DivideVector(Point2D vector, double divisor) { return vector * (1.0 / divisor); }

constexpr double Dot(Point2D a, Point2D b) { return a.x * b.x + a.y * b.y; }

/// Positive when `b` points to the left of `a`.
constexpr double Cross(Point2D a, Point2D b) { return a.x * b.y - a.y * b.x; }

/// (to - from) x (point - from): positive when `point` lies to the left of the directed line.
constexpr double CrossOfDifferences(Point2D from, Point2D to, Point2D point) { return Cross(to - from, point - from); }

/// -1, 0 or +1.
constexpr int Sign(double value) { return (value > 0.0) - (value < 0.0); }

/// +1 when `point` lies to the left of the directed line, -1 to its right, 0 exactly on it.
constexpr int PointOrientation(Point2D from, Point2D to, Point2D point) {
  return Sign(CrossOfDifferences(from, to, point));
}

/// The vector turned by a right angle counter-clockwise, and clockwise.
constexpr Point2D LeftNormal(Point2D vector) { return {-vector.y, vector.x}; }
constexpr Point2D RightNormal(Point2D vector) { return {vector.y, -vector.x}; }

constexpr double Midpoint(double a, double b) { return (a + b) * 0.5; }
constexpr Point2D Midpoint(Point2D a, Point2D b) { return (a + b) * 0.5; }

/// `from` at fraction 0, `to` at 1, and on the same line beyond.
constexpr Point2D PointBetween(Point2D from, Point2D to, double fraction) { return from + (to - from) * fraction; }

/// The rule for every length in the engine: Euclidean, and exact for a vector parallel to an axis.
inline double VectorLength(double dx, double dy) {
  if (dx == 0.0) return std::abs(dy);
  if (dy == 0.0) return std::abs(dx);
  return std::sqrt(dx * dx + dy * dy);
}
inline double VectorLength(Point2D vector) { return VectorLength(vector.x, vector.y); }
inline double PointDistance(Point2D a, Point2D b) { return VectorLength(b - a); }

constexpr double PointDistanceSquared(Point2D a, Point2D b) { return Dot(b - a, b - a); }

/// The distance by the square root alone, also along an axis.
inline double PointDistanceHypot(Point2D a, Point2D b) { return std::sqrt(PointDistanceSquared(a, b)); }

/// The vector with the given length; a negative length turns it round. The zero vector stays as it is.
inline Point2D ScaleVectorToLength(Point2D vector, double length) {
  const double present = VectorLength(vector);
  return present == 0.0 ? vector : vector * (length / present);
}

/// Whether two points differ by less than a hundredth, both in x and in y.
inline bool PointsCoincide(Point2D a, Point2D b) {
  return EqualWithinHundredth(a.x, b.x) && EqualWithinHundredth(a.y, b.y);
}

}  // namespace pondra
