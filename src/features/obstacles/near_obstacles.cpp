/*
 * Finds the obstacles that a label could touch, as a coarse search followed by a test of each
 * candidate. The coarse step is an envelope index for barriers and area points, and a run of x
 * slices for points. Each collector first resets the shared neighbour list, then appends what
 * passes and returns a view of it, so the next collector overwrites the result of the last. The
 * searches read the groups, indexes and largest sizes that the building of the obstacle groups
 * leaves behind.
 */
#include "features/obstacles/near_obstacles.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ranges>

#include "engine/records/obstacle_state.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "features/obstacles/obstacle_groups.h"
#include "features/obstacles/positions_extent.h"
#include "model/features/area/area_queries.h"
#include "model/features/feature_tables.h"
#include "model/features/point_symbol_outline.h"
#include "model/features/symbol_outline.h"
#include "text/measure/alignment.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

constexpr int32_t c_topPriority = 1;
constexpr int32_t c_halfSymbolQuality = 1;  ///< The value of `iqlt_sym` at which a symbol reaches half its width.
constexpr double c_roundingSlack = 1.0;

/// Empties the neighbour list, and tells whether there can be anything to put into it.
bool StartNeighbourList(Eng& eng, int ilab, int32_t groupSize) {
  // The count is cleared before the early exit, so `NeighbourList` is empty as well when a
  // collector gives up here, and does not show the finds of an earlier label.
  ObstacleGroups& groups = eng.obstacleGroups();
  groups.m_numNearFtrs = 0;
  if (groupSize == 0 || LabelPositionCount(eng, ilab) == 0) return false;
  eng.featureStore().m_numNeighbours = groups.NeighbourBase();
  return true;
}

void AppendNeighbour(Eng& eng, int iftr) {
  ObstacleGroups& groups = eng.obstacleGroups();
  // The count goes up first, so entries fill the positions from base + 1 on.
  SetGroupListEntry(eng, groups.NeighbourBase() + ++groups.m_numNearFtrs, iftr);
}

void SortNeighbourList(Eng& eng) {
  const ObstacleGroups& groups = eng.obstacleGroups();
  std::ranges::sort(GroupListEntries(eng, groups.NeighbourBase(), groups.m_numNearFtrs));
}

bool IsOtherActiveFeature(const Eng& eng, int iftr, int own) { return iftr != own && IsFeatureActive(eng, iftr); }

bool StartAtSamePoint(const Eng& eng, int iftr, int other) { return FeatureVerticesEqual(eng, iftr, 1, other, 1); }

bool SymbolOutlineMeetsBox(Eng& eng, int ilab, int point, const Envelope& box) {
  const SymbolPose pose = BuildPointSymbolOutline(eng, ilab, point);
  return EnvelopesOverlapInclusive(LabelOutlineExtent(eng, pose.shape), box);
}

/// Appends the other active point obstacles of positions `run` that lie within their reach of `box`. In a slice, which
/// holds its obstacles from the bottom, the scan ends at the first one that stands higher than its reach.
template <class Reach>
void AppendPointObstaclesOfRun(Eng& eng, int own, const Envelope& box, Reach reachOf, NumberRange run) {
  const bool sliced = eng.obstacleGroups().ArePointsSliced();
  for (int position = run.first; position <= run.last; ++position) {
    const int iftr = GroupListEntry(eng, position);
    if (!IsOtherActiveFeature(eng, iftr, own)) continue;
    const std::optional<double> reach = reachOf(iftr);
    if (!reach) continue;

    const Point2D point = FeatureFirstPoint(eng, iftr);
    // The limits themselves count as inside: for a box from 10 to 20 and a reach of 2, x may run
    // from 8 to 22.
    if (!InClosedRange(point.x, box.xmin - *reach, box.xmax + *reach) || point.y < box.ymin - *reach) continue;
    if (point.y <= box.ymax + *reach) {
      AppendNeighbour(eng, iftr);
    } else if (sliced) {
      break;
    }
  }
}

/// The first position of `run`, a run of one slice, whose obstacle stands no lower than `y`, or the position after it.
int FirstPositionNotBelow(const Eng& eng, NumberRange run, double y) {
  // A binary search, which works only because the obstacles of a slice are sorted by y; a run
  // across two slices would break that order. If all stand lower than `y`, the result is `run.last
  // + 1`, and the caller scans an empty run.
  const auto positions = std::views::iota(run.first, run.last + 1);
  return *std::ranges::partition_point(
      positions, [&](int position) { return FeatureFirstPoint(eng, GroupListEntry(eng, position)).y < y; });
}

/// Lists the other active point obstacles that lie within their reach of `box`. `reachOf` gives nothing for one that
/// does not count; `reachLimit` is at least the largest reach it gives. Sliced obstacles are listed by their numbers.
template <class Reach>
NearFeatures ListPointObstacles(Eng& eng, int own, const Envelope& box, Reach reachOf, double reachLimit) {
  const ObstacleGroups& groups = eng.obstacleGroups();
  const NumberRange range = PointObstacleRange(eng, box.xmin, box.xmax);
  if (!groups.ArePointsSliced()) {
    // Without slices the obstacles are taken in the order of the group, so no sort follows, and
    // `reachLimit` plays no part.
    AppendPointObstaclesOfRun(eng, own, box, reachOf, range);
    return NeighbourList(eng);
  }

  // Those of a slice that stand lower than any reach below the box are passed over at once: on a large map, a slice
  // holds many.
  const double lowest = box.ymin - reachLimit;
  // A plain run scans each slice from its start. The list comes out the same, since an obstacle
  // below `lowest` also fails the test against its own reach, which is no larger than
  // `reachLimit`.
  const bool plain = IsPlainRun(eng);
  // Each round handles one slice. The slices stand one behind another, so the position after the
  // end of one is the start of the next occupied one. An empty range, such as 1 to 0, skips the
  // loop.
  for (int start = range.first; start <= range.last;) {
    const int sliceLast =
        std::min(groups.m_ftrCellTable[FeatureGroupCode(eng, GroupListEntry(eng, start))].last, range.last);
    const NumberRange slice{start, sliceLast};
    const int first = plain ? start : FirstPositionNotBelow(eng, slice, lowest);
    AppendPointObstaclesOfRun(eng, own, box, reachOf, {first, sliceLast});
    start = sliceLast + 1;
  }
  // The finds arrive slice by slice and by y within each, so they have to be put in the order of
  // their numbers.
  SortNeighbourList(eng);
  return NeighbourList(eng);
}

}  // namespace

NearFeatures NeighbourList(const Eng& eng) {
  const ObstacleGroups& groups = eng.obstacleGroups();
  return GroupListEntries(eng, groups.NeighbourBase(), groups.m_numNearFtrs);
}

NearFeatures CollectGroup1Neighbours(Eng& eng, int ilab) {
  ObstacleGroups& groups = eng.obstacleGroups();
  if (!StartNeighbourList(eng, ilab, groups.m_numBarriers)) return {};

  const Envelope box = LabelPositionsExtent(eng, ilab);
  const int own = LabelFeatureIndex(eng, ilab);
  for (const int iftr : groups.barrierIndex.Touching(box)) {
    if (!IsOtherActiveFeature(eng, iftr, own)) continue;
    // The index holds a point under an envelope that allows for its symbol size, so a hit is only
    // a candidate. For points, the extent of the symbol's outline decides; other barriers count on
    // their envelope alone.
    const bool isPoint = FeatureObject(eng, iftr).type() == FeatureType::Point;
    if (!isPoint || SymbolOutlineMeetsBox(eng, ilab, iftr, box)) AppendNeighbour(eng, iftr);
  }
  return NeighbourList(eng);
}

NearFeatures CollectPointObstaclesNearPosition(Eng& eng, int ilab) {
  if (!StartNeighbourList(eng, ilab, eng.obstacleGroups().m_numPointObstacles)) return {};

  const Envelope box = LabelPositionsExtent(eng, ilab);
  const int own = LabelFeatureIndex(eng, ilab);
  const bool aroundSymbol = LabelFeatureKind(eng, ilab) == PlacementKind::Point;
  const bool hasOffset = aroundSymbol && LabelAlgOrDefault(eng, ilab) != c_alignCentredOnPoint;
  const double offset = hasOffset ? GetLabelMaxOffset(eng, ilab) : 0.0;
  const bool buffered = aroundSymbol && !iprm_rb_ftr_sup(eng, own);
  const bool ownIsPoint = IsLabelOfType(eng, ilab, FeatureType::Point);
  const double symbolShare = eng.quality().iqlt_sym == c_halfSymbolQuality ? 0.5 : 1.0;

  // For a symbol width of 6, a buffer of 2 and an offset of 3, the reach is 11, or 8 when only
  // half the symbol counts. The buffer drops out unless the label belongs to a point whose feature
  // is not suppressed.
  const auto reachWith = [&](double symbolWidth, double buffer) {
    return symbolShare * symbolWidth + (buffered ? buffer : 0.0) + offset;
  };
  const ObstacleGroups& groups = eng.obstacleGroups();
  // The same formula with the largest symbol and buffer of the group gives a limit that no single
  // reach exceeds. Those two sizes are worked out only for sliced obstacles, and only there is the
  // limit used.
  const double reachLimit = reachWith(groups.largestPointSymbol, groups.largestPointBuffer);
  const auto reachOf = [&](int iftr) -> std::optional<double> {
    if (ownIsPoint && StartAtSamePoint(eng, iftr, own)) return std::nullopt;
    return reachWith(rprm_rb_ftr_sym_wid(eng, iftr), rprm_rb_ftr_buf(eng, iftr));
  };
  return ListPointObstacles(eng, own, box, reachOf, reachLimit);
}

NearFeatures CollectPointObstaclesInBox(Eng& eng, PointObstacleSearch search, int ilab, int32_t priority,
                                        Envelope& box) {
  if (!StartNeighbourList(eng, ilab, eng.obstacleGroups().m_numPointObstacles)) return {};

  const bool samePriority = search == PointObstacleSearch::SamePriority;
  // Overwrites the caller's box. After the early return above, the box still holds what the caller
  // put in.
  if (!samePriority) box = LabelPositionsExtent(eng, ilab);
  const int own = LabelFeatureIndex(eng, ilab);

  const auto reachOf = [&](int iftr) -> std::optional<double> {
    const int32_t itsPriority = Lab_Priority(eng, NthLabelOfFeature(eng, iftr, 1));
    // Given priority 3, the wider search takes 3, 4 and so on; given 1, it starts at 2, because
    // top priority is left out. The search for the same priority does accept 1.
    const bool wanted = samePriority ? itsPriority == priority : itsPriority > c_topPriority && itsPriority >= priority;
    if (!wanted || StartAtSamePoint(eng, iftr, own)) return std::nullopt;
    return 0.5 * rprm_rb_ftr_sym_wid(eng, iftr);
  };
  return ListPointObstacles(eng, own, box, reachOf, 0.5 * eng.obstacleGroups().largestPointSymbol);
}

NearAreaPointObstacles CollectAreaPointObstaclesNear(Eng& eng, int ilab) {
  ObstacleGroups& groups = eng.obstacleGroups();
  if (!StartNeighbourList(eng, ilab, groups.m_numAreaPointObstacles)) return {};

  const Envelope box = LabelPositionsExtent(eng, ilab);
  const int own = LabelFeatureIndex(eng, ilab);
  const bool buffered = !iprm_rb_ftr_sup(eng, own);
  const auto bufferOf = [&](int iftr) { return buffered ? rprm_rb_ftr_buf(eng, iftr) : 0.0; };
  NearAreaPointObstacles near;
  near.reach = GetLabelMaxOffset(eng, ilab);
  near.ownBuffer = bufferOf(own);

  // Keeps the search at least as wide as the exact test below. The index already includes each
  // obstacle's buffer, so only the offset is added here: with an offset of 5 and a buffer of 2,
  // the search allows 8 and the test 7. The absolute value keeps a negative offset from shrinking
  // the box.
  const double searchMargin = std::abs(near.reach) + c_roundingSlack;
  for (const int iftr : groups.areaPointIndex.Touching(GrowEnvelope(box, searchMargin, searchMargin))) {
    if (!IsOtherActiveFeature(eng, iftr, own) || IsFeatureInsideAreaFeature(eng, own, iftr)) continue;
    const double buffer = bufferOf(iftr);
    const double margin = near.reach + buffer;
    if (!EnvelopesOverlapInclusive(GrowEnvelope(FeatureEnvelope(eng, iftr), margin, margin), box)) continue;
    AppendNeighbour(eng, iftr);
    // If the label's feature is suppressed, all buffers count as 0 and the flag stays true, as it
    // does when nothing is found.
    if (buffer != near.ownBuffer) near.sameBuffer = false;
  }
  // Taken after the loop, because the view has the length that the list has at this moment.
  near.features = NeighbourList(eng);
  return near;
}

}  // namespace pondra
