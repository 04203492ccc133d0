/*
 * Sorts the features that labels must respect into three groups, which share one group list:
 * barriers from its start, then point obstacles, then area points. Barriers and area points also
 * go into envelope indexes. Point obstacles may instead be cut into slices by x, with a table that
 * leads from a slice to its positions. That table and the group codes are shared with the cell
 * index, so whichever was built last owns them.
 */
#include "features/obstacles/obstacle_groups.h"

#include <algorithm>
#include <utility>

#include "engine/records/obstacle_state.h"
#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

constexpr NumberRange c_noPositions{1, 0};

// A buffer of 0 is accepted; a negative one keeps the feature out of the group.
bool MayBeObstacleOfKind(const Eng& eng, int iftr, PlacementKind kind) {
  return !IsFeaturePurged(eng, iftr) && FeatureKind(eng, iftr) == kind && !iprm_rb_ftr_sup(eng, iftr) &&
         rprm_rb_ftr_buf(eng, iftr) >= 0.0;
}

/// An empty slice between occupied ones spans both its neighbours. Below the lowest occupied slice there is no `last`,
/// and above the highest no `first`.
void BuildPointObstacleSliceTable(Eng& eng, std::span<int32_t> points) {
  // Needs the slice numbers in the group codes and at least one point. Sorting by slice first
  // makes each slice an unbroken run; sorting by y within it allows the binary search in the
  // near-obstacle scan.
  std::ranges::stable_sort(
      points, {}, [&](int iftr) { return std::pair(FeatureGroupCode(eng, iftr), FeatureFirstPoint(eng, iftr).y); });

  ObstacleGroups& groups = eng.obstacleGroups();
  auto& table = groups.m_ftrCellTable;
  table = {};
  int32_t position = groups.PointObstacleBase();
  for (const int iftr : points) table[FeatureGroupCode(eng, iftr)].Include(++position);

  // Say slice 2 holds positions 101 to 103 and slice 5 holds 104 and 105. This upward pass gives
  // the empty slices 3 and 4 the first position 101, and the downward pass gives them the last
  // position 105. Positions start at 1, so 0 can mark an empty slice.
  int32_t first = groups.PointObstacleBase() + 1;
  for (int slice = 0; slice <= FeatureGroupCode(eng, points.back()); ++slice) {
    if (table[slice].first != 0) first = table[slice].first;
    table[slice].first = first;
  }
  int32_t last = position;
  for (int slice = static_cast<int>(table.size()) - 1; slice >= FeatureGroupCode(eng, points.front()); --slice) {
    if (table[slice].last != 0) last = table[slice].last;
    table[slice].last = last;
  }
}

void IndexPointObstaclesBySlice(Eng& eng) {
  ObstacleGroups& groups = eng.obstacleGroups();
  const std::span points = GroupListEntries(eng, groups.PointObstacleBase(), groups.m_numPointObstacles);
  // Reset on each build, so that sizes from an earlier set of obstacles do not linger.
  groups.largestPointSymbol = 0.0;
  groups.largestPointBuffer = 0.0;
  for (const int iftr : points) {
    SetFeatureGroupCode(eng, iftr, ExtentSliceIndex(eng, FeatureFirstPoint(eng, iftr).x));
    groups.largestPointSymbol = std::max(groups.largestPointSymbol, rprm_rb_ftr_sym_wid(eng, iftr));
    groups.largestPointBuffer = std::max(groups.largestPointBuffer, rprm_rb_ftr_buf(eng, iftr));
  }
  BuildPointObstacleSliceTable(eng, points);
}

}  // namespace

void BuildBarrierGroup(Eng& eng) {
  ObstacleGroups& groups = eng.obstacleGroups();
  groups.m_numBarriers =
      FillGroup(eng, 0, [&](int iftr) { return !IsFeaturePurged(eng, iftr) && iprm_rb_ftr_xovl(eng, iftr) > 0; });

  groups.barrierIndex = EnvelopeIndex(eng.mapExtent(), IsPlainRun(eng));
  for (const int iftr : GroupListEntries(eng, 0, groups.m_numBarriers)) {
    groups.barrierIndex.Insert(FeatureEnvelopeWithSymbolSize(FeatureObject(eng, iftr)), iftr);
  }
}

void CollectPointObstacles(Eng& eng) {
  ObstacleGroups& groups = eng.obstacleGroups();
  // Cleared before the early return, so that a map without points does not keep an old count.
  groups.m_numPointObstacles = 0;
  if (eng.featureStore().m_numFtrsOfKind[PlacementKind::Point] == 0) return;

  groups.m_numPointObstacles = FillGroup(eng, groups.PointObstacleBase(), [&](int iftr) {
    return MayBeObstacleOfKind(eng, iftr, PlacementKind::Point) && iprm_rb_ftr_wgt(eng, iftr) > 0;
  });
  if (groups.ArePointsSliced()) IndexPointObstaclesBySlice(eng);
}

void CollectAreaPointObstacles(Eng& eng) {
  ObstacleGroups& groups = eng.obstacleGroups();
  groups.m_numAreaPointObstacles = 0;
  if (eng.featureStore().m_numFtrsOfKind[PlacementKind::AreaAsPoint] == 0) return;

  groups.m_numAreaPointObstacles = FillGroup(eng, groups.AreaPointObstacleBase(), [&](int iftr) {
    return MayBeObstacleOfKind(eng, iftr, PlacementKind::AreaAsPoint) &&
           (iprm_rb_ftr_wgt(eng, iftr) > 0 || iprm_rb_ftr_int_wgt(eng, iftr) > 0);
  });

  groups.areaPointIndex = EnvelopeIndex(eng.mapExtent(), IsPlainRun(eng));
  for (const int iftr : GroupListEntries(eng, groups.AreaPointObstacleBase(), groups.m_numAreaPointObstacles)) {
    const double buffer = rprm_rb_ftr_buf(eng, iftr);
    // Each obstacle is filed with its own buffer already added, so a search has to widen its box
    // only by the label's offset.
    groups.areaPointIndex.Insert(GrowEnvelope(FeatureEnvelope(eng, iftr), buffer, buffer), iftr);
  }
}

// The order matters: area points are stored from where the point obstacles end, so the points must
// be counted first.
void BuildObstacleGroups(Eng& eng) {
  BuildBarrierGroup(eng);
  CollectPointObstacles(eng);
  CollectAreaPointObstacles(eng);
}

NumberRange PointObstacleRange(const Eng& eng, double xLow, double xHigh) {
  const ObstacleGroups& groups = eng.obstacleGroups();
  // Positions start one past the base, and the base of the next group is the last position of this
  // one.
  if (!groups.ArePointsSliced()) return {groups.PointObstacleBase() + 1, groups.AreaPointObstacleBase()};

  // With occupied slices 2 and 5, a box within slices 3 and 4 gets the positions of both, and the
  // caller's distance test sorts them out. A low end in slice 6 finds no `first`, and a high end
  // in slice 1 no `last`.
  const int32_t first = groups.m_ftrCellTable[ExtentSliceIndex(eng, xLow - groups.largestPointSymbol)].first;
  const int32_t last = groups.m_ftrCellTable[ExtentSliceIndex(eng, xHigh + groups.largestPointSymbol)].last;
  // The range begins right of all obstacles, or ends left of them.
  if (first == 0 || last == 0) return c_noPositions;
  return {first, last};
}

}  // namespace pondra
