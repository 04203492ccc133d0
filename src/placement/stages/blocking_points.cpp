#include "placement/stages/blocking_points.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/labels/priority_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "engine/store/position_forms.h"
#include "features/obstacles/near_obstacles.h"
#include "layout/label_geometry.h"
#include "layout/measures/distance_cutoffs.h"
#include "positions/point/symbol_clearance.h"
#include "raster/features/feature_raster.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// The code of a point that had to make way. It has no text.
constexpr EDelLabReason c_featureInTheWay{3};

struct Obstacle {
  int iftr = 0;
  int32_t priority = 0;
  double buffer = 0.0;  ///< The room that the label must leave it.
  int conflicts = 0;    ///< The positions that do not.
};

/// Half the point's buffer when it is as important as the label, and up to all of it when it is far less so.
double ScaledBuffer(const Eng& eng, int ilab, int32_t priority, int iftr) {
  if (LabelAlgOrDefault(eng, ilab) == c_alignCentredOnPoint || iprm_rb_ftr_sup(eng, iftr)) return 0.0;
  const double buffer = rprm_rb_ftr_buf(eng, iftr);
  if (buffer < 0.0) return buffer;
  const auto& shares = eng.priorityBuckets().m_priorityShare;
  return buffer * ((shares[Lab_Priority(eng, 0, iftr)] - shares[priority] + 1.0) * 0.5);
}

std::vector<Obstacle> CollectObstacles(Eng& eng, int ilab, int32_t priority) {
  std::vector<Obstacle> obstacles;
  Envelope box;
  for (const int iftr : CollectPointObstaclesInBox(eng, PointObstacleSearch::NoMoreImportant, ilab, priority, box)) {
    obstacles.push_back({iftr, Lab_Priority(eng, 0, iftr), ScaledBuffer(eng, ilab, priority, iftr)});
  }
  return obstacles;
}

/// The label must be laid out at `ipos`.
bool Conflicts(Eng& eng, int ilab, int ipos, const Obstacle& obstacle) {
  eng.distanceCutoffs() = {.m_distCutoff = obstacle.buffer, .g_obstacleClearance = obstacle.buffer};
  return MeasureSymbolToLabelBox(eng, obstacle.iftr, ClearanceMode::Conflict) < obstacle.buffer &&
         MeasureSymbolToLabel(eng, obstacle.iftr, ClearanceMode::Conflict, ilab, ipos) < obstacle.buffer;
}

/// Counts the conflicts of each obstacle. False as soon as a position has none.
bool AreAllPositionsBlocked(Eng& eng, int ilab, std::vector<Obstacle>& obstacles) {
  for (int ipos = 1; ipos <= LabelPositionCount(eng, ilab); ++ipos) {
    BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos, c_plainFootprint,
                       WorkTableSlotOfPosition(eng, ilab, ipos));
    bool blocked = false;
    for (Obstacle& obstacle : obstacles) {
      if (!Conflicts(eng, ilab, ipos, obstacle)) continue;
      ++obstacle.conflicts;
      blocked = true;
    }
    if (!blocked) return false;
  }
  return true;
}

}  // namespace

void RemovePointFeaturesInTheWay(Eng& eng, int ilab, int32_t priority) {
  while (true) {
    std::vector<Obstacle> obstacles = CollectObstacles(eng, ilab, priority);
    if (obstacles.empty() || !AreAllPositionsBlocked(eng, ilab, obstacles)) return;

    const auto claimToGo = [](const Obstacle& obstacle) { return std::pair(obstacle.conflicts, obstacle.priority); };
    const int iftr = std::ranges::max_element(obstacles, {}, claimToGo)->iftr;
    SetFeatureDelCode(eng, iftr, c_featureInTheWay);
    DerasteriseFeature(eng, FeatureRasterMode::Erase, iftr, EraseRecord::None);
    DeleteFeatureLabels(eng, iftr, EDelLabReason::FeatureBlocksHigherPriorityLabel);
  }
}

}  // namespace pondra
