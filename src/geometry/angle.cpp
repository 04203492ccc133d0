/*
 * Converts between steps and directions in degrees and turns vectors, wrapping at a full turn
 * where needed.
 */
#include "geometry/angle.h"

#include <cmath>

#include "support/numeric.h"

namespace pondra {

double AngleDegrees(double dy, double dx) { return ToDegrees(std::atan2(dy, dx)); }

double DirectionAngleDegrees(Point2D from, Point2D to) {
  if (from == to) return 0.0;
  return WrapDouble(AngleDegrees(to.y - from.y, to.x - from.x), c_fullTurnDegrees);
}

double AngleBetween(double firstDegrees, double secondDegrees) {
  // The remainder is taken to the nearest whole turn: 350 and 10 give 340 - 360 = -20, so 20.
  return std::abs(std::remainder(firstDegrees - secondDegrees, c_fullTurnDegrees));
}

Point2D RotateVector(Point2D vector, double radians) {
  return RotateVector(vector, std::cos(radians), std::sin(radians));
}

}  // namespace pondra
