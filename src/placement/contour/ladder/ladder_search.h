#pragma once

#include "placement/contour/ladder/ladder_score.h"

namespace pondra {

/// The directions that a ladder may take from its first contour to its last, in degrees. The window of the east wraps
/// through 0.
struct AngleWindow {
  double lower = 0.0;
  double upper = 0.0;

  bool Holds(double angle) const {
    return lower <= upper ? angle >= lower && angle <= upper : angle >= lower || angle <= upper;
  }
};

/// Passes 1 to 4 look south, north, west and east. Each level of widening adds 15 degrees on both sides; level 4 admits
/// any direction.
AngleWindow LadderAngleLimits(int pass, int widening);

/// Where a ladder's ends are, in percent of the slope's first and last contour.
struct LadderPlace {
  double pcntInn = 0.0;
  double pcntOut = 0.0;
};

/// A ladder that has been scored.
struct LadderRecord {
  LadderPlace place;
  Ladder ladder;  ///< Before it was clipped.
  AngleWindow window;
  double maxAngleWithLadderPerp = 0.0;
  int numLadderContours = 0;
  LadderEvaluation evaluation;
};

/// Gives each contour of the slope one more label, looks for the best ladder in the direction of the pass, widening
/// that if need be, and leaves its labels placed.
void PlaceLadderOnSlope(Eng& eng, const Slope& slope, int pass, int numLadders);

}  // namespace pondra
