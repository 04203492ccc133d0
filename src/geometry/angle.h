#pragma once

#include <numbers>

#include "geometry/point.h"

// Angles count counter-clockwise from the positive x axis.

namespace pondra {

inline constexpr double c_degreesPerRadian = 180.0 / std::numbers::pi;
inline constexpr double c_radiansPerDegree = std::numbers::pi / 180.0;

inline constexpr double c_quarterTurnDegrees = 90.0;
inline constexpr double c_halfTurnDegrees = 180.0;
inline constexpr double c_fullTurnDegrees = 360.0;

constexpr double ToDegrees(double radians) { return radians * c_degreesPerRadian; }
constexpr double ToRadians(double degrees) { return degrees * c_radiansPerDegree; }

/// The direction of the vector (dx, dy) in degrees from -180 to 180. As with atan2, dy comes first.
double AngleDegrees(double dy, double dx);

/// The direction of the step between two points in degrees, in [0, 360). 0 for equal points.
double DirectionAngleDegrees(Point2D from, Point2D to);

/// How far two directions are apart, in degrees from 0 to 180.
double AngleBetween(double firstDegrees, double secondDegrees);

/// The vector turned by an angle in radians.
Point2D RotateVector(Point2D vector, double radians);

/// The vector turned by the angle with the given cosine and sine.
constexpr Point2D RotateVector(Point2D vector, double cosine, double sine) {
  return {vector.x * cosine - vector.y * sine, vector.x * sine + vector.y * cosine};
}

/// The point turned about `centre` by the angle with the given cosine and sine.
constexpr Point2D RotatePoint(Point2D point, Point2D centre, double cosine, double sine) {
  return centre + RotateVector(point - centre, cosine, sine);
}

}  // namespace pondra
