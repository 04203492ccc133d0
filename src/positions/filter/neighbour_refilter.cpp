/*
 * Runs the position filter again on labels already placed and acts on what it leaves. Two routines
 * start from a changed feature, collect a range of entries in a group list held by the engine, and
 * walk the labels of each feature listed there. Two others scan the whole label store for labels
 * along streets. Labels and places in a feature count from 1, and a label number of 0 ends a walk.
 */
#include "positions/filter/neighbour_refilter.h"

#include "engine/labels/label_status.h"
#include "engine/labels/pass_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "features/obstacles/obstacle_groups.h"
#include "positions/filter/refilter_group.h"
#include "positions/street/generate/street_filters.h"

namespace pondra {
namespace {

constexpr EDelLabReason c_noValidPosition = EDelLabReason::NoValidTrialPositions;

bool AffectsNeighbours(const Eng& eng, int iftr) {
  return eng.quality().lqlt_nbr && !IsLineKind(FeatureKind(eng, iftr));
}

bool DoesFilteringWorsenChoice(Eng& eng, int ilab, FilterMode mode) {
  const int chosen = ChosenPosition(eng, ilab);
  // A chosen position of 0 means none, so there is nothing to compare and the label isn't
  // filtered.
  if (!IsLabelActive(eng, ilab) || chosen == 0) return false;

  const TrialPosition& position = PositionAt(eng, ilab, chosen);
  // `position` refers to the stored entry, which the filter changes in place, so the old values
  // are copied first. A rank going from 2 to 3 counts as worse even if the score improves.
  const int32_t oldScore = position.geomScore;
  const int8_t oldRank = position.geomRank;
  FilterLabelTrialPositions(eng, ilab, mode);
  return position.geomScore > oldScore || position.geomRank > oldRank;
}

/// A label laid along a street that has a chosen position and may be deleted for overlaps.
bool IsStreetLabelToRecheck(const Eng& eng, int ilab) {
  const int chosen = ChosenPosition(eng, ilab);
  // The choice must still index an existing position: 5 out of 4 fails.
  const bool hasPosition = chosen >= 1 && chosen <= LabelPositionCount(eng, ilab);
  return hasPosition && !iprm_rb_lab_xdel_ovl(eng, ilab) && IsLaidAlongStreet(eng, ilab);
}

}  // namespace

void RefilterNeighbourLabels(Eng& eng, int iftr, int ilab, FilterMode mode) {
  if (!AffectsNeighbours(eng, iftr)) return;
  const NumberRange group = CollectLabelsReachingFeature(eng, iftr, ilab);
  if (eng.passState().m_group4DeletionMode >= RefilterSchedule::BetweenPriorities)
    return MarkGroupRangeBit24(eng, group);

  for (int entry = group.first; entry <= group.last; ++entry) {
    RefilterLabelsOfFeature(eng, GroupListEntry(eng, entry), mode, PointRegeneration::No);
  }
}

bool WouldRefilterWorsenNeighbours(Eng& eng, int iftr, int ilab, FilterMode mode) {
  if (!AffectsNeighbours(eng, iftr)) return false;
  const NumberRange group = CollectLabelsReachingFeature(eng, iftr, ilab);
  for (int entry = group.first; entry <= group.last; ++entry) {
    const int neighbour = GroupListEntry(eng, entry);
    for (int place = 1; const int other = NthLabelOfFeature(eng, neighbour, place); ++place) {
      if (DoesFilteringWorsenChoice(eng, other, mode)) return true;
    }
  }
  return false;
}

void RefilterLabelsOfFeature(Eng& eng, int iftr, FilterMode mode, PointRegeneration regeneration) {
  for (int place = 1; const int ilab = NthLabelOfFeature(eng, iftr, place); ++place) {
    if (!IsLabelActive(eng, ilab)) continue;
    FilterLabelTrialPositions(eng, ilab, mode, regeneration);
    // One position of top rank is enough to keep the label, whether or not it is the chosen one.
    if (TopRankPositionCount(eng, ilab) != 0 || !IsLabelDeletable(eng, ilab, c_noValidPosition)) continue;

    DeleteLabelChain(eng, ilab, c_noValidPosition);
    DeleteLabelFeature(eng, ilab, c_noValidPosition, Derasterise::Yes, Refilter::No);
  }
}

bool AnyStreetLabelToRecheck(const Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsStreetLabelToRecheck(eng, ilab)) return true;
  }
  return false;
}

void RecheckKind5LabelPositions(Eng& eng) {
  BuildObstacleGroups(eng);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsStreetLabelToRecheck(eng, ilab)) continue;
    FilterStreetLabelPositions(eng, ilab, StreetChain::Full, FilterMode::All);
    // Here the chosen position alone decides: other valid ones don't save the label.
    if (!PositionAt(eng, ilab, ChosenPosition(eng, ilab)).IsValid()) DeleteLabelChain(eng, ilab, c_noValidPosition);
  }
}

}  // namespace pondra
