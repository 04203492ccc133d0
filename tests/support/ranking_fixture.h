#pragma once

#include <vector>

#include "engine/labels/priority_buckets.h"
#include "engine/store/chosen_position.h"
#include "features/obstacles/obstacle_groups.h"
#include "support/layout_fixture.h"

namespace pondra {

/// A map whose features are in the raster and in the obstacle groups. The test makes the trial positions by hand.
class RankingFixture : public LayoutFixture {
 protected:
  void Prepare() {
    map.RunThrough(ProcessNumber::RasteriseFeatures);
    BuildObstacleGroups(eng);
    BuildPriorityShares(eng);
  }

  /// Appends a position of one line to any label, and makes its first position the chosen one.
  TrialPosition& AddPositionTo(int ilab, Point2D centre) {
    TrialPosition& position = LabelObject(eng, ilab).AddTrialPosition();
    position.cnt = centre;
    position.justId = c_justifyCentre;
    SetChosenPosition(eng, ilab, 1);
    return position;
  }

  void AddPositions(const std::vector<Point2D>& centres) {
    for (const Point2D centre : centres) AddPositionTo(c_label, centre);
  }

  std::vector<int> Ranks(int ilab = c_label) const {
    std::vector<int> ranks;
    for (const TrialPositionHandle& position : LabelObject(eng, ilab).Positions()) ranks.push_back(position->geomRank);
    return ranks;
  }
};

}  // namespace pondra
