#pragma once

#include "model/labels/deletion_reasons.h"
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

/// Where the search for a ladder is: `x` along the slope's last contour and `y` along its first, in percent. `x` runs
/// fastest.
struct LadderSearchWindow {
  double xmin = 0.0;
  double xmax = 100.0;
  double ymax = 100.0;
  double x = 0.0;
  double y = 0.0;
};

/// Both ways over the whole of both contours, from their starts.
void ResetLadderSearchWindow(LadderSearchWindow& window);
void SetLadderSearchPoint(LadderSearchWindow& window, double x, double y);

/// Takes the next candidate, `xstep` on along the last contour or else `ystep` on along the first. False at the end.
bool AdvanceLadderSearch(LadderSearchWindow& window, double xstep, double ystep);

/// A place with both percentages at 0 or above; -1 stands for none.
bool IsLadderFound(const LadderPlace& best);

/// One more label, deleted and without positions, for every contour of the slope.
void AddSlopeContourLabels(Eng& eng, const Slope& slope);

/// Deletes the last label of each contour of the slope, from contour `first` on, and drops its positions.
void DeleteSlopeLabelsFrom(Eng& eng, const Slope& slope, int first, EDelLabReason code);
inline void DeleteSlopeLabels(Eng& eng, const Slope& slope, EDelLabReason code) {
  DeleteSlopeLabelsFrom(eng, slope, 0, code);
}

/// Takes the last label of each contour of the slope out of the label raster and drops its positions, whatever its
/// status.
void ResetSlopeLabels(Eng& eng, const Slope& slope);

/// Gives each contour of the slope one more label, looks for the best ladder in the direction of the pass, widening
/// that if need be, and leaves its labels placed.
void PlaceLadderOnSlope(Eng& eng, const Slope& slope, int pass, int numLadders);

}  // namespace pondra
