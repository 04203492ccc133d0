/*
 * Turns the conflicts and shortcomings of a label's trial positions into ranks, and decides what
 * survives. `FilterLabelTrialPositions` marks the positions, sends the label through the chain of
 * its placement kind, then counts the best ranks and lets some rejected positions back in. The
 * chains share no return value: they leave their results in each position's `geomRank`, which the
 * steps after them read. The surroundings and form steps are separate functions, and the line
 * chain is one after the other.
 */
#include "positions/filter/filter_chain.h"

#include <algorithm>

#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "positions/area/inside/area_filters.h"
#include "positions/area/outside/area_point_filters.h"
#include "positions/filter/form_ranks.h"
#include "positions/filter/map_border.h"
#include "positions/filter/neighbour_conflicts.h"
#include "positions/filter/obstacle_ranks.h"
#include "positions/filter/position_ranks.h"
#include "positions/point/point_filters.h"
#include "positions/street/generate/street_filters.h"
#include "text/fitting/label_predicates.h"
#include "text/line_label_predicates.h"

namespace pondra {
namespace {

/// A label that is laid along its street is never left without a position here: when the full chain leaves none, the
/// lenient one runs, and whatever that rejects is valid too.
void FilterStreetLabel(Eng& eng, int ilab, FilterMode mode) {
  RawLabel& label = LabelObject(eng, ilab);
  bool admitAll = false;
  if (IsLaidAlongStreet(eng, ilab)) {
    FilterStreetLabelPositions(eng, ilab, StreetChain::Full, mode);
    // Noted before the lenient chain runs, so the cap below applies even when that chain leaves
    // some positions valid.
    admitAll = std::ranges::none_of(label.Positions(), &TrialPosition::IsValid);
    if (admitAll) FilterStreetLabelPositions(eng, ilab, StreetChain::Lenient, mode);
  }
  // This runs whether or not the branch above did. If `admitAll` is set, its rejections are capped
  // as well.
  if (IsUnrepeatedStreetLabel(eng, ilab)) FilterStreetLabelPositionsPlain(eng, ilab, mode);

  if (!admitAll || IsEngineErrorSet(eng)) return;
  for (const TrialPositionHandle& position : label.Positions()) {
    // Only ranks worse than the limit change: a 7 becomes 3, while a 1 stays 1 and is still
    // preferred.
    position->geomRank = std::min(position->geomRank, c_worstValidRank);
  }
}

void RunChainOfKind(Eng& eng, int ilab, FilterMode mode, PointRegeneration regeneration) {
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
      // Only the point chain takes `regeneration`; for the other kinds it has no effect.
      return FilterPointLabelPositions(eng, ilab, mode, regeneration);
    case PlacementKind::Line:
      return FilterLineLabelPositions(eng, ilab, mode);
    case PlacementKind::Area:
    case PlacementKind::SpecialArea:
      return FilterAreaLabelPositions(eng, ilab, mode);
    case PlacementKind::AreaAsPoint:
      return EvaluateNeighbourConflicts(eng, ilab, mode);
    case PlacementKind::Street:
      return FilterStreetLabel(eng, ilab, mode);
  }
}

/// Ranks 4 to 6 become 1 to 3.
void AdmitAllButTheWorst(Eng& eng, int ilab) {
  // Going upwards is harmless, as the new ranks 1 to 3 lie below every rank still to be visited.
  // Rank 7 is left out, so a position that got `c_nearlyWorstRank` returns as 3 and one with the
  // worst rank stays rejected.
  for (int8_t rank = c_worstValidRank + 1; rank < c_worstRank; ++rank) {
    RecodePositionStatus(eng, ilab, rank, rank - c_worstValidRank);
  }
}

}  // namespace

void FilterLabelTrialPositions(Eng& eng, int ilab, FilterMode mode, PointRegeneration regeneration) {
  if (LabelPositionCount(eng, ilab) == 0) return;
  MarkPositionStatusFlags(eng, ilab, mode);
  RunChainOfKind(eng, ilab, mode, regeneration);
  if (IsEngineErrorSet(eng)) return;

  CountLowRankPositions(eng, ilab);
  ReadmitRejectedPositions(eng, ilab);
  if (TopRankPositionCount(eng, ilab) == 0 && iprm_rb_lab_xdel_ovl(eng, ilab)) AdmitAllButTheWorst(eng, ilab);
}

void RankPositionsBySurroundings(Eng& eng, int ilab, FilterMode mode) {
  MarkPositionsBeyondMapBounds(eng, ilab, mode);
  EvaluateLabelNeighbours(eng, ilab, mode);
  RankPositionsAgainstNearbyFeatures(eng, ilab, mode);
}

void RankPositionsByForm(Eng& eng, int ilab, FilterMode mode) {
  if (GetLabelShiftClass(eng, ilab) == ShiftClass::Shifting) {
    // The penalty goes into the rank here, which leaves `geomScore` untouched for the last step to
    // read.
    RankPositionsBySplitBalance(eng, SplitPenalty::InGeomRank, ilab, mode);
  }
  RankPositionsByStackingLimits(eng, ilab, mode);
  RankPositionsByGeomScore(eng, ilab, mode);
}

void FilterLineLabelPositions(Eng& eng, int ilab, FilterMode mode) {
  RankPositionsBySurroundings(eng, ilab, mode);
  RankPositionsByForm(eng, ilab, mode);
}

}  // namespace pondra
