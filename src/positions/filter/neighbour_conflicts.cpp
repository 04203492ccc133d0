/*
 * Rejects positions whose label touches a barrier near it. `EvaluateLabelNeighbours` collects the
 * barriers and takes them one by one; `ComparePositionsWithNeighbour` picks the contact test for
 * the barrier's kind, and `RejectTouchingPositions` applies it to each position. The tests run
 * from cheap to costly, and the exact one reads the label from the engine's shared layout state,
 * so it must follow the layout of that same position.
 */
#include "positions/filter/neighbour_conflicts.h"

#include "engine/records/corner_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_queries.h"
#include "features/obstacles/near_obstacles.h"
#include "features/obstacles/positions_extent.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "model/features/point_symbol_outline.h"
#include "model/features/symbol_outline.h"
#include "positions/filter/feature_contact.h"
#include "positions/filter/filter_step.h"

namespace pondra {
namespace {

/// Rejects the positions that touch a barrier which lies within `box`. `touches(ipos)` tests the label once it is laid
/// out in `outline`.
template <class Touches>
void RejectTouchingPositions(Eng& eng, int ilab, FilterMode mode, const Envelope& box, OutlineCase outline,
                             Touches touches) {
  ForEachPositionToFilter(eng, ilab, mode, [&](int ipos, TrialPosition& position) {
    // Positions at rank 6 or 7 are passed over, which saves their layout once an earlier barrier
    // or step has rejected them. A 6 is not raised to 7 here.
    if (position.geomRank >= c_nearlyWorstRank) return;
    LazyLayout layout(eng, ilab, ipos, outline);
    // The search box is already that of this position. If it misses the barrier's box, the corner
    // arrays need not be filled.
    if (!EnvelopesOverlapInclusive(eng.corners().g_searchBox, box)) return;
    layout.Build(outline);
    if (touches(ipos)) position.RaiseGeomRank(RejectionRank(eng, ilab));
  });
}

/// `extent` is that of all the label's positions.
void ComparePositionsWithNeighbour(Eng& eng, int ilab, const Envelope& extent, int barrier, FilterMode mode) {
  const PlacementKind kind = FeatureKind(eng, barrier);
  if (kind == PlacementKind::Point) {
    // Built once for all positions, since the symbol stays put while the label moves. The contact
    // test expects it in the engine's outline.
    const SymbolPose symbol = BuildPointSymbolOutline(eng, 0, barrier);
    RejectTouchingPositions(eng, ilab, mode, LabelOutlineExtent(eng, symbol.shape), OutlineCase::CharacterBoxes,
                            [&](int ipos) { return LabelTouchesPointSymbol(eng, ilab, ipos, barrier, symbol); });
    return;
  }

  const bool mustCrossExtent = kind == PlacementKind::Line || kind == PlacementKind::AreaAsPoint;
  // If the barrier misses the box around all positions, it is dropped before any of them is looked
  // at.
  if (mustCrossExtent && !BoxTouchesLineFeature(eng, extent, barrier)) return;
  if (kind == PlacementKind::AreaAsPoint) PrepareAreaFeatureSlot(eng, barrier, 0);

  const Envelope box = FeatureEnvelopeWithSymbolSize(FeatureObject(eng, barrier));
  RejectTouchingPositions(eng, ilab, mode, box, OutlineCase::Placing, [&](int) {
    return IsLineKind(kind) ? LabelTouchesLineFeature(eng, barrier) : TestLabelOverlapsArea(eng, barrier);
  });
}

}  // namespace

void EvaluateLabelNeighbours(Eng& eng, int ilab, FilterMode mode) {
  const NearFeatures barriers = CollectGroup1Neighbours(eng, ilab);
  if (barriers.empty()) return;
  // Must be set before the loop, because the area tests take their number of edge points from it.
  eng.filterScratch().g_edgeSamples = eng.quality().iqlt_nev;
  const Envelope extent = LabelPositionsExtent(eng, ilab);
  const int ownFeature = LabelFeatureIndex(eng, ilab);

  const FilterLayoutScope scope(eng, ilab);
  for (const int barrier : barriers) {
    // A barrier with the same coordinates as the label's own feature is skipped; otherwise the
    // label could be rejected for touching what it names.
    if (!FeaturesHaveEqualCoords(eng, barrier, ownFeature))
      ComparePositionsWithNeighbour(eng, ilab, extent, barrier, mode);
  }
  // Gives back the slots filled for barriers in the loop. The early return above comes before any
  // is filled.
  eng.preparedAreas().ReleaseSlots();
}

}  // namespace pondra
