#include "engine/store/features/feature_neighbours.h"

#include <algorithm>
#include <cstdlib>

#include "engine/records/obstacle_state.h"
#include "engine/run/map_extent.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "geometry/tolerance.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

/// Starts a new list, and fills it unless the feature belongs to a group other than the wanted one.
void CollectUnlessInOtherGroup(Eng& eng, int iftr, int ownGroup, int wantedGroup, int first, int last) {
  eng.featureStore().m_numNeighbours = 0;
  if (ownGroup == 0 || ownGroup == wantedGroup) AppendOverlappingFeatures(eng, iftr, first, last);
}

/// Adds the overlapping features of one line of the coarse grid, whose keys start at `firstKey`, `keyStep` apart.
void AppendOverlappingFeaturesOfCells(Eng& eng, int iftr, int firstKey, int keyStep) {
  for (int cell = 0; cell < eng.mapExtent().m_numExtentDivs; ++cell) {
    const FeatureCellRange filed = eng.obstacleGroups().m_ftrCellTable[firstKey + cell * keyStep];
    if (filed.first != 0) AppendOverlappingFeatures(eng, iftr, filed.first, filed.last);
  }
}

/// Whether a ring is walked on across the vertex that closes it.
enum class RingWalk { StopAtEnds, Round };

/// Whether area `other` has `segment` of area `iftr` as the edge after, or before, its first vertex at the segment's
/// start.
SharedEdge MatchEdge(const Eng& eng, int iftr, int segment, int other, RingWalk walk) {
  const int start = FindEqualVertex(eng, iftr, segment, other);
  const int count = FeaturePointCount(eng, other);
  if (start == 0 || count < 2) return SharedEdge::None;

  const auto endsAt = [&](int vertex) { return FeatureVerticesEqual(eng, iftr, segment + 1, other, vertex); };
  const bool round = walk == RingWalk::Round;
  if (start < count ? endsAt(start + 1) : round && endsAt(2)) return SharedEdge::SameDirection;
  if (start > 1 ? endsAt(start - 1) : round && endsAt(count - 1)) return SharedEdge::OppositeDirection;
  return SharedEdge::None;
}

bool MayShareEdge(const Eng& eng, int iftr, double edgeThickness, int other) {
  return other != iftr && !IsFeaturePurged(eng, other) && FeatureKind(eng, other) == PlacementKind::Area &&
         FeatureEnvelopesIntersect(eng, iftr, other) && rprm_rb_ftr_sym_wid(eng, other) == edgeThickness;
}

/// Tries the areas of the search's range, and narrows it to those that could qualify.
SharedEdge ScanForSharedEdge(const Eng& eng, int iftr, int segment, SharedEdgeSearch& search) {
  if (search.first < 1) return SharedEdge::None;

  const double edgeThickness = rprm_rb_ftr_sym_wid(eng, iftr);
  int firstCandidate = 0;
  int lastCandidate = 0;
  for (int other = search.first; other <= search.last; ++other) {
    if (!MayShareEdge(eng, iftr, edgeThickness, other)) continue;
    if (firstCandidate == 0) firstCandidate = other;
    lastCandidate = other;

    const SharedEdge shared = MatchEdge(eng, iftr, segment, other, RingWalk::Round);
    if (shared != SharedEdge::None) {
      search.first = firstCandidate;
      search.neighbour = other;
      return shared;
    }
  }
  search.first = firstCandidate;
  search.last = lastCandidate;
  return SharedEdge::None;
}

}  // namespace

bool RangesOverlapTol(double otherLow, double high, double otherHigh, double low) {
  return AtLeastWithin(high, otherLow, c_hundredthTolerance) && ReachesWithin(otherHigh, low, c_hundredthTolerance);
}

void AppendOverlappingFeatures(Eng& eng, int iftr, int first, int last) {
  FeatureStore& store = eng.featureStore();
  const Envelope own = FeatureEnvelope(eng, iftr);
  for (int position = first; position <= last; ++position) {
    const int candidate = ListedFeature(eng, position);
    const Envelope& box = FeatureEnvelope(eng, candidate);
    if (RangesOverlapTol(box.xmin, own.xmax, box.xmax, own.xmin) &&
        RangesOverlapTol(box.ymin, own.ymax, box.ymax, own.ymin)) {
      store.m_ftrNeighbours.Set(++store.m_numNeighbours, candidate);
    }
  }
}

void CollectOverlappingFeatures(Eng& eng, int iftr, int column, int first, int last) {
  const int32_t key = std::abs(FeatureGroupCode(eng, iftr));
  CollectUnlessInOtherGroup(eng, iftr, key <= c_rowGroupOffset ? key : 0, column, first, last);
}

void CollectOverlappingFeaturesByGroup(Eng& eng, int iftr, int row, int first, int last) {
  const int32_t key = std::abs(FeatureGroupCode(eng, iftr));
  CollectUnlessInOtherGroup(eng, iftr, std::max(key - c_rowGroupOffset, 0), row, first, last);
}

void CollectOverlappingFeaturesInGridColumn(Eng& eng, int iftr, int column) {
  AppendOverlappingFeaturesOfCells(eng, iftr, (column - 1) * eng.mapExtent().m_numExtentDivs + 1, 1);
}

void CollectOverlappingFeaturesInGridRow(Eng& eng, int iftr, int row) {
  AppendOverlappingFeaturesOfCells(eng, iftr, row, eng.mapExtent().m_numExtentDivs);
}

SharedEdge FindAreaSharingEdge(const Eng& eng, int iftr, int segment, SharedEdgeSearch& search) {
  // A common boundary runs on for many segments, so the last neighbour is the likeliest.
  if (search.neighbour >= 1 && FeatureEnvelopesIntersect(eng, iftr, search.neighbour)) {
    const SharedEdge shared = MatchEdge(eng, iftr, segment, search.neighbour, RingWalk::StopAtEnds);
    if (shared != SharedEdge::None) return shared;
  }
  return ScanForSharedEdge(eng, iftr, segment, search);
}

}  // namespace pondra
