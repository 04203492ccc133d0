#include "placement/stages/label_moves.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/labels/label_marks.h"
#include "engine/labels/label_order.h"
#include "engine/labels/label_pairs.h"
#include "engine/labels/label_status.h"
#include "engine/labels/pass_state.h"
#include "engine/labels/priority_state.h"
#include "engine/run/map_extent.h"
#include "engine/run/measure_switches.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "placement/area_phases.h"
#include "placement/stages/label_mover.h"
#include "positions/street/generate/line_end_room.h"
#include "positions/street/passes/relay_parts.h"
#include "raster/positions_near_cells.h"
#include "text/fitting/label_predicates.h"
#include "text/line_label_predicates.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// Labels with leaders can get out of one another's way only bit by bit.
constexpr int c_boxedRepositionRounds = 4;

// The families.

bool IsOtherLabel(const Eng& eng, int ilab) {
  return !IsActiveStreetLabel(eng, ilab) && !IsLineLabelSplitCase(eng, ilab);
}
bool IsMovableOtherLabel(const Eng& eng, int ilab) {
  return LabelPositionCount(eng, ilab) > 1 && IsOtherLabel(eng, ilab);
}

using LabelTest = bool (*)(const Eng&, int);

int32_t CountLabels(const Eng& eng, LabelTest belongs) {
  int32_t count = 0;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) count += belongs(eng, ilab);
  return count;
}

void MarkLabelsForPass(Eng& eng, LabelTest belongs) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    SetLabelPassMark(eng, ilab, IsLabelActive(eng, ilab) && belongs(eng, ilab));
  }
}

// The order of importance.

/// The labels of a pass that are equally important.
struct Tier {
  const MovePass& pass;
  int priority;
  int32_t weight;
};

/// Calls `move` for each tier that has an active label, the most important first.
void MoveTiers(Eng& eng, const MovePass& pass, void (*move)(Eng&, const Tier&)) {
  for (int priority = 1; priority <= PriorityBuckets::c_numPriorities; ++priority) {
    const std::optional<NumberRange> labels = GetPriorityLabelRange(eng, priority);
    if (!labels) continue;
    for (int32_t weight = MaxLabelWeightInPriority(eng, pass.group, priority, *labels); weight != c_noSmallerWeight;
         weight = NextSmallerLabelWeightInPriority(eng, pass.group, priority, *labels, weight)) {
      move(eng, {pass, priority, weight});
    }
  }
}

bool IsInTier(const Eng& eng, const Tier& tier, int ilab) {
  return GetLabelPassMark(eng, ilab) && IsLabelActive(eng, ilab) && GroupOfLabel(eng, ilab) == tier.pass.group &&
         Lab_Priority(eng, ilab) == tier.priority && iprm_rb_lab_wgt(eng, ilab) == tier.weight;
}

/// Whether the label is of the tier, and the pass has cause to look at it.
bool IsDue(Eng& eng, const Tier& tier, int ilab) {
  const int slot = tier.pass.slot;
  return IsInTier(eng, tier, ilab) &&
         (!tier.pass.nearChangesOnly || LabelTouchesChangedArea(eng, ilab, slot - 1, slot));
}

template <typename Visit>
void VisitInLabelOrder(Eng& eng, const Tier& tier, Visit visit) {
  const NumberRange places = *GetPriorityLabelRange(eng, tier.priority, BucketMode::OrderPlaces);
  for (int place = places.first; place <= places.last; ++place) {
    const int ilab = eng.labelOrder().LabelAt(place);
    if (IsDue(eng, tier, ilab)) visit(ilab);
  }
}

// Street labels and address ranges.

enum class StreetPlace { Along, Beside };

bool StandsAt(const Eng& eng, int ilab, StreetPlace place) {
  return place == StreetPlace::Along ? IsStreetOnLine(LabelAlgForKind5(eng, ilab)) : IsLabelAlg2Or4(eng, ilab);
}

/// Finds how far the label may run past the ends of its street.
void MeasureOverrunRoom(Eng& eng, int ilab, StreetPlace place) {
  const auto measure = place == StreetPlace::Along ? MeasureLineEndRoom : MeasureLineEndRoomBeside;
  for (const FeatureEnd end : {FeatureEnd::First, FeatureEnd::Last}) measure(eng, ilab, end, StreetPath::ToBeExtracted);

  const int iftr = LabelFeatureIndex(eng, ilab);
  if (eng.featureStore().m_ftrRasterRefs[iftr] == 0) RasteriseFeature(eng, iftr, FeatureRasterMode::Add);
  if (place == StreetPlace::Along) MeasureJunctionRoom(eng, ilab);
}

void MoveStreetLabelsAt(Eng& eng, const Tier& tier, StreetPlace place) {
  const MeasuresSwitchedOff spared(eng, c_streetMeasures);
  LabelMover mover(eng, tier.pass);
  VisitInLabelOrder(eng, tier, [&](int ilab) {
    if (!StandsAt(eng, ilab, place)) return;
    if (tier.pass.purpose == PassPurpose::Optimum && HasOverrunTrialPosition(eng, ilab)) {
      mover.RestoreFeatures();
      MeasureOverrunRoom(eng, ilab, place);
    }
    mover.Move(ilab);
  });
}

void MoveStreetLabelsOfWeight(Eng& eng, const Tier& tier) {
  const LabelList& list = eng.labelStore().labelList;
  const bool alongFirst = list.numStreetLineCode23 >= list.numStreetOther;
  MoveStreetLabelsAt(eng, tier, alongFirst ? StreetPlace::Along : StreetPlace::Beside);
  MoveStreetLabelsAt(eng, tier, alongFirst ? StreetPlace::Beside : StreetPlace::Along);
}

void MoveSplitLineLabelsOfWeight(Eng& eng, const Tier& tier) {
  VisitInLabelOrder(eng, tier, [&](int ilab) { LabelMover(eng, tier.pass).Move(ilab); });
}

// The other labels.

struct Visits {
  std::vector<int> labels;
  int rounds = 1;
};

/// The labels in the order in which they are taken one by one, each time the nearest of those not yet taken; the
/// first of equally near ones.
template <class Distance>
std::vector<int> NearestFirstBySelection(const std::vector<int>& labels, Distance distanceOf) {
  std::vector<int> order;
  std::vector<bool> taken(labels.size(), false);
  for (size_t step = 0; step < labels.size(); ++step) {
    std::optional<size_t> nearest;
    for (size_t index = 0; index < labels.size(); ++index) {
      if (taken[index]) continue;
      if (!nearest || distanceOf(labels[index]) < distanceOf(labels[*nearest])) nearest = index;
    }
    taken[*nearest] = true;
    order.push_back(labels[*nearest]);
  }
  return order;
}

/// The processed labels of the tier's range by number, except that those with leaders share out their places by the
/// distance of their features from the middle of the map: the outer ones have room to give way.
Visits PlanVisits(Eng& eng, const Tier& tier) {
  Visits visits;
  std::vector<int> boxed;
  std::vector<size_t> boxedPlaces;
  const NumberRange numbers = *GetPriorityLabelRange(eng, tier.priority);
  for (int ilab = numbers.first; ilab <= numbers.last; ++ilab) {
    if (!IsLabelProcessed(eng, ilab)) continue;
    if (BoxWithinMaxOffset(eng, ilab)) {
      boxed.push_back(ilab);
      boxedPlaces.push_back(visits.labels.size());
    }
    visits.labels.push_back(ilab);
  }

  const Point2D centre = EnvelopeCentre(eng.mapExtent());
  const auto distanceOf = [&](int ilab) {
    return PointDistance(FeatureFirstPoint(eng, LabelFeatureIndex(eng, ilab)), centre);
  };
  if (IsPlainRun(eng)) {
    boxed = NearestFirstBySelection(boxed, distanceOf);
  } else {
    std::ranges::stable_sort(boxed, {}, distanceOf);  // The same order at once.
  }
  for (size_t index = 0; index < boxed.size(); ++index) visits.labels[boxedPlaces[index]] = boxed[index];

  const auto isDue = [&](int ilab) { return IsDue(eng, tier, ilab); };
  if (tier.pass.purpose == PassPurpose::Reposition && std::ranges::any_of(boxed, isDue)) {
    visits.rounds = c_boxedRepositionRounds;
  }
  return visits;
}

void MoveWithPartner(Eng& eng, const MovePass& pass, int ilab, FeatureRasterOutHold& featuresHeld) {
  int partner = PairedLabelWithPositions(eng, ilab);
  if (partner != 0 && !IsLabelActive(eng, partner)) partner = 0;
  const bool leftToPartner = pass.purpose == PassPurpose::Optimum && partner > ilab && GetLabelPassMark(eng, partner);
  if (leftToPartner) return;
  if (IsPlainRun(eng)) return LabelMover(eng, pass).Move(ilab, partner);  // Its features go back after its move.
  LabelMover(eng, pass, featuresHeld).Move(ilab, partner);
}

void MovePhase(Eng& eng, const Tier& tier, const Visits& visits, AreaPhase phase) {
  // Each label's features go back after its move; but where the next label takes out the same ones, nothing between
  // the two reads the feature raster, and they may as well stay out.
  FeatureRasterOutHold featuresHeld(eng);
  for (int round = 0; round < visits.rounds; ++round) {
    for (const int ilab : visits.labels) {
      if (IsLabelInPhase(eng, ilab, phase) && IsDue(eng, tier, ilab))
        MoveWithPartner(eng, tier.pass, ilab, featuresHeld);
    }
  }
}

void MoveOtherLabelsOfWeight(Eng& eng, const Tier& tier) {
  const auto isPresent = [&eng](PlacementKind kind) { return RunsAlongFeature(kind) && HasLabelsOfKind(eng, kind); };
  std::optional<MeasuresSwitchedOff> spared;
  if (std::ranges::none_of(c_reportedKinds, isPresent)) spared.emplace(eng, c_offsetMeasures);

  const Visits visits = PlanVisits(eng, tier);
  ForEachAreaPhase(eng, [&](AreaPhase phase) { MovePhase(eng, tier, visits, phase); });
}

}  // namespace

void CountLabelFamilies(Eng& eng) {
  eng.passState().m_numSplitCaseLineLabels = CountLabels(eng, IsLineLabelSplitCase);
  eng.passState().m_numOtherLabels = CountLabels(eng, IsOtherLabel);
}

void MoveStreetLabels(Eng& eng, const MovePass& pass) {
  if (eng.labelStore().labelList.numStreet == 0) return;
  MarkLabelsForPass(eng, IsLaidAlongStreet);
  MoveTiers(eng, pass, MoveStreetLabelsOfWeight);
}

void MoveSplitLineLabels(Eng& eng, const MovePass& pass) {
  if (eng.passState().m_numSplitCaseLineLabels == 0) return;
  MarkLabelsForPass(eng, IsLineLabelSplitCase);
  MoveTiers(eng, pass, MoveSplitLineLabelsOfWeight);
}

void MoveOtherLabels(Eng& eng, const MovePass& pass) {
  if (eng.passState().m_numOtherLabels == 0) return;
  MarkLabelsForPass(eng, IsMovableOtherLabel);
  MoveTiers(eng, pass, MoveOtherLabelsOfWeight);
}

}  // namespace pondra
