/*
 * Gives labels that were deleted for an overlap another chance, in three ways: by kind and rank,
 * along streets, and for labels with a box. Each way undeletes a label, looks for a better
 * position while the label is out of the label raster, and then either sets it down or deletes it
 * again; the first leaves this to `RetryOverlapDeletedLabel`. Labels revived early occupy room
 * that later ones can no longer have, so the order of the loops decides who wins.
 */
#include "placement/overlap/overlap_retries.h"

#include "engine/labels/label_order.h"
#include "engine/labels/label_pairs.h"
#include "engine/labels/label_status.h"
#include "engine/labels/label_status_counts.h"
#include "engine/labels/priority_buckets.h"
#include "engine/run/callbacks.h"
#include "engine/run/quality_settings.h"
#include "engine/run/stages/stage_opening.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "placement/overlap/label_revival.h"
#include "placement/overlap/overlap_steps.h"
#include "positions/filter/filter_chain.h"
#include "positions/street/generate/abbreviated_positions.h"
#include "positions/street/generate/along_line.h"
#include "text/fitting/label_predicates.h"

namespace pondra {
namespace {

/// The pass number with which boxed labels are moved: one in which they mind other labels.
constexpr int c_boxedRetryPass = 4;

bool CanBeRetried(const Eng& eng, int ilab) {
  return IsLabelDeletedByOverlap(eng, ilab) && LabelPositionCount(eng, ilab) > 0;
}

void RetryLabelsOfWeight(Eng& eng, PlacementKind kind, int maxRank, int priority, NumberRange labels, int32_t weight) {
  // The labels of one feature come one after another, and one that finds no room changes nothing.
  FeatureRasterOutHold featuresOut(eng);
  // The whole range is walked once per band, so good positions come first regardless of label
  // number. A label with a `geomScore` of 35 waits for the second walk, from 20 up to 40.
  for (const ScoreBand& band : c_scoreBands) {
    for (int ilab = labels.first; ilab <= labels.last; ++ilab) {
      // Checked anew in each band, because a label revived in an earlier one no longer counts as
      // deleted.
      if (!CanBeRetried(eng, ilab) || LabelFeatureKind(eng, ilab) != kind || iprm_rb_lab_bkg(eng, ilab)) continue;
      if (Lab_Priority(eng, ilab) != priority || iprm_rb_lab_wgt(eng, ilab) != weight) continue;
      CheckHalt(eng);
      if (band.Holds(ChosenGeomScore(eng, ilab))) RetryOverlapDeletedLabel(eng, ilab, kind, maxRank, featuresOut);
    }
  }
}

// Streets.

bool IsStreetLabelToRetry(const Eng& eng, int ilab) {
  if (!CanBeRetried(eng, ilab) || !IsLaidAlongStreet(eng, ilab) || iprm_rb_lab_bkg(eng, ilab)) return false;
  // Of linked labels only the one with no successor in its chain qualifies.
  return GetLabelLinkNumber(eng, ilab) == 0 || NextLabelInChain(eng, ilab) == 0;
}

/// Puts an undeleted label at its best position, or deletes it again. True when it was deleted.
bool SettleStreetLabel(Eng& eng, int ilab) {
  MoveToBestValidPosition(eng, ilab, StopMode::AtFirstRank, eng.quality().num_pasx_gop);
  if (!OverlapsTooMuch(eng, ilab) || IsLabelProtected(eng, ilab)) {
    SetDownLabel(eng, ilab);
    return false;
  }
  DeleteLabelChain(eng, ilab, EDelLabReason::StreetOverlapAtLowQuality);
  return true;
}

bool RetryStreetLabelAsItIs(Eng& eng, int ilab) {
  const FeatureRasterOutGuard featureOut(eng, LabelFeatureIndex(eng, ilab), FeatureRasterMode::EraseInFull);
  UndeleteLabel(eng, ilab);
  return SettleStreetLabel(eng, ilab);
}

/// Abbreviates the label's positions one level further. Returns why it has to go when none of them is of use.
std::optional<EDelLabReason> AbbreviateStreetLabel(Eng& eng, int ilab) {
  if (!RetryStreetPositionsAbbreviated(eng, ilab)) return EDelLabReason::CannotAbbreviateEnough;
  FilterLabelTrialPositions(eng, ilab, FilterMode::All, PointRegeneration::Allowed);
  if (TopRankPositionCount(eng, ilab) < 1) return EDelLabReason::OverlapDespiteTruncation;
  return std::nullopt;
}

bool RetryStreetLabelAbbreviated(Eng& eng, int ilab) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  // Remembered to tell a feature that is deleted along with its label below from one that was
  // inactive all along. Only the former stays out of the feature raster at the end, which is why a
  // guard that restores it unconditionally would not do here.
  const bool featureWasActive = IsFeatureActive(eng, iftr);
  StoreLineEndJunctions(eng, iftr);
  DerasteriseFeature(eng, FeatureRasterMode::EraseInFull, iftr, EraseRecord::Keep);
  UndeleteLabel(eng, ilab);

  bool stillOverlaps = false;
  // `stillOverlaps` stays false when the abbreviation fails. Such a label is kept or deleted for
  // good reason already, and does not ask for a further sweep.
  if (const auto failure = AbbreviateStreetLabel(eng, ilab); !failure) {
    stillOverlaps = SettleStreetLabel(eng, ilab);
  } else if (IsLabelProtected(eng, ilab)) {
    SetDownLabel(eng, ilab);
  } else {
    DeleteLabelChain(eng, ilab, *failure);
    // The feature was erased above, so it must not be taken out of the raster a second time.
    DeleteLabelFeature(eng, ilab, *failure, Derasterise::No, Refilter::Yes);
  }

  const bool featureWentWithLabel = featureWasActive && !IsFeatureActive(eng, iftr);
  if (!featureWentWithLabel) RasteriseFeature(eng, iftr, FeatureRasterMode::AddInFull);
  return stillOverlaps;
}

/// True when some label still overlapped after `retry`.
bool SweepStreetLabels(Eng& eng, bool (*retry)(Eng&, int ilab)) {
  bool anyOverlaps = false;
  for (int place = 1; place <= LabelCount(eng); ++place) {
    const int ilab = eng.labelOrder().LabelAt(place);
    // The sweep goes on after an overlap, so every label that qualifies gets its turn before the
    // next level of abbreviation.
    if (IsStreetLabelToRetry(eng, ilab) && retry(eng, ilab)) anyOverlaps = true;
  }
  return anyOverlaps;
}

// Labels with a box.

bool IsFree(Eng& eng, int ilab) { return RasterScoreTrialPosition(eng, ilab, ChosenPosition(eng, ilab)).labelSum == 0; }

/// Moves a label that is overlapped, if it has a free position to go to.
bool StepAside(Eng& eng, int ilab) {
  // Kept because the search may settle on a position that is not free either; the label then
  // returns to where it stood. False also means that the label was free from the start.
  const int former = ChosenPosition(eng, ilab);
  LiftLabel(eng, ilab);
  bool moved = false;
  if (!IsFree(eng, ilab)) {
    MoveToBestValidPosition(eng, ilab, StopMode::AtFirstRank, c_boxedRetryPass);
    moved = IsFree(eng, ilab);
    if (!moved) SetChosenPosition(eng, ilab, former);
  }
  SetDownLabel(eng, ilab);
  return moved;
}

bool MoveOneBoxedLabelAside(Eng& eng, int retried) {
  for (int other = 1; other <= LabelCount(eng); ++other) {
    if (other == retried || !IsLabelStanding(eng, other) || !BoxWithinMaxOffset(eng, other)) continue;
    // Stops at the first label that moves, so at most one gives way per retry.
    if (StepAside(eng, other)) return true;
  }
  return false;
}

void RetryBoxedLabel(Eng& eng, int ilab) {
  UndeleteLabel(eng, ilab);
  MoveToBestValidPosition(eng, ilab, StopMode::AtFirstRank, c_boxedRetryPass);
  bool isFree = IsFree(eng, ilab);
  // Set down even when it is not free: only with this label in the raster do the others see the
  // overlap that makes them step aside.
  SetDownLabel(eng, ilab);
  if (!isFree && MoveOneBoxedLabelAside(eng, ilab)) {
    // Has to come out again to be scored at the same position, now that another label has moved.
    LiftLabel(eng, ilab);
    isFree = IsFree(eng, ilab);
    if (isFree) SetDownLabel(eng, ilab);
  }
  if (!isFree) DeleteLabelChain(eng, ilab, EDelLabReason::UnavoidableOverlap);
}

}  // namespace

void RetryOverlapDeletedLabelsOfKind(Eng& eng, PlacementKind kind, int maxRank, int& passCounter) {
  if (eng.labelStatusCounts().m_numLabsInactiveByKind[kind] == 0) return;
  // The counter rises only after the check for inactive labels, so a kind with none uses up no
  // pass number.
  const UntrackedPass pass(eng, ++passCounter);
  const NumberRange priorities = BuildPriorityBuckets(eng, BucketMode::Numbers);
  for (int priority = priorities.first; priority <= priorities.last; ++priority) {
    const std::optional<NumberRange> labels = GetPriorityLabelRange(eng, priority);
    if (!labels) continue;
    // Weights are taken from the largest down until none smaller is left. Priority therefore
    // outranks weight, and weight outranks the score bands.
    for (int32_t weight = MaxLabelWeightInPriority(eng, LabelGroup::Foreground, priority, *labels);
         weight != c_noSmallerWeight;
         weight = NextSmallerLabelWeightInPriority(eng, LabelGroup::Foreground, priority, *labels, weight)) {
      RetryLabelsOfWeight(eng, kind, maxRank, priority, *labels, weight);
    }
  }
}

void RetryOverlapDeletedStreetLabels(Eng& eng) {
  if (eng.labelStatusCounts().m_numLabsInactive == 0 || !AnyForegroundLabel(eng)) return;
  TakeAreaInteriorsOut(eng);
  // The first sweep leaves the texts as they are. Abbreviating sweeps follow only if it deleted a
  // label again for its overlap, and go on until one sweep does so for none.
  bool anyOverlaps = SweepStreetLabels(eng, RetryStreetLabelAsItIs);
  while (anyOverlaps) anyOverlaps = SweepStreetLabels(eng, RetryStreetLabelAbbreviated);
  PutAreaInteriorsBack(eng);
}

void RetryBoxedOverlapDeletedLabels(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!CanBeRetried(eng, ilab) || !BoxWithinMaxOffset(eng, ilab)) continue;
    CheckHalt(eng);
    RetryBoxedLabel(eng, ilab);
  }
}

}  // namespace pondra
