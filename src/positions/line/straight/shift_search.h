#pragma once

#include <cstdlib>

#include "geometry/point.h"

namespace pondra {

class Eng;

/// `count` steps of `length` to either side of a position.
struct ShiftSteps {
  Point2D direction;  ///< A unit vector: the side that is tried first.
  double length = 0.0;
  int count = 0;

  /// `count` steps that together reach `reach`, but no farther than `limit`.
  static ShiftSteps Over(double reach, double limit, int count, Point2D direction);
};

/// How many of those steps may be taken along the direction, and against it.
struct ShiftLimits {
  double forwards = 0.0;
  double backwards = 0.0;
};

struct FoundShift {
  int steps = 0;        ///< Negative against the direction; 0 when no shift was needed, or none was better.
  bool isFree = false;  ///< No feature lies under the label there.

  /// The steps that count against the position: a search in vain counts as one.
  int ChargedSteps() const { return steps == 0 && !isFree ? 1 : std::abs(steps); }
};

/// Moves a position to the nearest step at which it covers no feature but its own, or else to the first of those at
/// which it covers least.
FoundShift ShiftToFreePlace(Eng& eng, int ilab, int ipos, const ShiftSteps& steps, const ShiftLimits& limits);
FoundShift ShiftToFreePlace(Eng& eng, int ilab, int ipos, const ShiftSteps& steps);

}  // namespace pondra
