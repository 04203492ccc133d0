#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "placement/contour/ladder/ladder_positions.h"
#include "placement/contour/slope_queries.h"

namespace pondra {

/// Tolerances are counted in steps of `rqlt_ldr_2`. No search goes as far as this level.
inline constexpr int c_hopelessLevel = 4;

struct LadderEvaluation {
  bool failed = false;
  int failsUpToLevel = 0;  ///< Up to this level of tolerance the ladder is not worth another try.

  int32_t numLadderLabelsDeletedOverlap = 0;
  int32_t numLadderLabelsDeletedTooClose = 0;
  int32_t numLadderLabelsDeletedAngleWithLadderTooGreat = 0;
  int32_t numLadderLabelsNotDeleted = 0;
  int32_t numLadderLabelsDeleted = 0;

  // Lower is better.
  int32_t ladderFeatureRasterScore = 0;
  std::array<int32_t, 4> ladderGeomScores{};  ///< Shortness, mean and largest angle, and shortness again; 0 to 100.
  int32_t ladderScore = 0;
};

/// What the parts of the score are multiplied by. The settings' names do not match the parts that they weigh, but
/// applications rely on them as they are.
struct LadderWeights {
  double base = 0.0;
  double featureRaster = 0.0;
  std::array<double, 4> geom{};
};

/// Those of the slope's first contour.
LadderWeights WeightsOfSlope(const Eng& eng, const Slope& slope);

/// Deletes the labels of the first `count` contours that overlap, stand too near another of their contour, or are more
/// than `tolerance` degrees off square to the ladder, and scores the rest. It fails with any of the last kind, and
/// unless two labels and more than a quarter of the slope's are left. `written` are the labels as the choice of their
/// positions wrote them.
LadderEvaluation ScoreLadder(Eng& eng, const Slope& slope, int count, const Ladder& ladder, double tolerance,
                             const std::vector<WrittenRung>& written);

}  // namespace pondra
