/*
 * Scores the position where it stands, then tries steps outwards in pairs, the side of the
 * direction first, and leaves it at the cheapest. The guard on the label's own feature lasts until
 * the function returns, so it covers all the scores that are compared.
 */
#include "positions/line/straight/shift_search.h"

#include <algorithm>

#include "engine/store/position_accessors.h"
#include "raster/cost/position_cost.h"
#include "raster/features/feature_raster.h"
#include "support/percent.h"

namespace pondra {

ShiftSteps ShiftSteps::Over(double reach, double limit, int count, Point2D direction) {
  // A reach of 30 with a limit of 20 and 4 steps gives steps of 5.
  return {direction, QuotientOrZero(std::min(reach, limit), count), count};
}

FoundShift ShiftToFreePlace(Eng& eng, int ilab, int ipos, const ShiftSteps& steps, const ShiftLimits& limits) {
  const FeatureRasterOutGuard ownFeatureOut(eng, LabelFeatureIndex(eng, ilab), FeatureRasterMode::Erase);
  Point2D& centre = PositionAt(eng, ilab, ipos).cnt;
  const Point2D start = centre;
  const auto moveBy = [&](int shift) { centre = start + (shift * steps.length) * steps.direction; };

  int best = 0;
  int32_t lowestCost = RasterScoreTrialPosition(eng, ilab, ipos).featureSum;
  for (int distance = 1; distance <= steps.count; ++distance) {
    for (const int shift : {distance, -distance}) {
      // Each side has its own limit, so one side may go on alone: with 2 forwards and 4 backwards,
      // distance 3 is tried backwards only.
      if (lowestCost == 0 || distance > (shift > 0 ? limits.forwards : limits.backwards)) continue;
      moveBy(shift);
      const int32_t cost = RasterScoreTrialPosition(eng, ilab, ipos).featureSum;
      // On a tie the earlier step stays, which is the nearer one.
      if (cost >= lowestCost) continue;
      lowestCost = cost;
      best = shift;
    }
  }
  // The centre still stands at the last step tried; a `best` of 0 puts it back at the start.
  moveBy(best);
  return {best, lowestCost == 0};
}

FoundShift ShiftToFreePlace(Eng& eng, int ilab, int ipos, const ShiftSteps& steps) {
  const auto all = static_cast<double>(steps.count);
  return ShiftToFreePlace(eng, ilab, ipos, steps, {all, all});
}

}  // namespace pondra
