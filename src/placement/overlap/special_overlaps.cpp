/*
 * Deletes labels that conflict at their chosen position. Two of the filters run as a contest in a
 * label raster reduced to their own kind of label, which is restored afterwards; the strict buffer
 * check uses the raster as it finds it. Each tested label is lifted first, so that it does not
 * meet itself, and is then deleted or set down again. Later labels therefore meet only the
 * survivors.
 */
#include "placement/overlap/special_overlaps.h"

#include "engine/labels/label_order.h"
#include "engine/labels/label_status.h"
#include "engine/labels/priority_buckets.h"
#include "engine/run/callbacks.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "model/style/placement_properties.h"
#include "placement/overlap/overlap_steps.h"
#include "raster/labels/label_raster.h"
#include "text/line_label_predicates.h"

namespace pondra {
namespace {

using LabelTest = bool (*)(const Eng&, int ilab);

bool AnyProcessedLabel(const Eng& eng, LabelTest test) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelProcessed(eng, ilab) && test(eng, ilab)) return true;
  }
  return false;
}

/// Runs `contest` while, of all foreground labels, only the members are in the label raster, with their plain
/// footprints. The raster's geometry mode says so meanwhile: a deletion may erase a linked member too.
template <class Contest>
void AmongThemselves(Eng& eng, LabelTest isMember, Contest contest) {
  if (!AnyForegroundLabel(eng) || !AnyProcessedLabel(eng, isMember)) return;
  const int mode = GetLabelRasterGeometryMode(eng);
  const auto rewriteMember = [&](int ilab, int from, int to) {
    // Nothing to rewrite when the raster already holds plain footprints.
    if (from == to) return;
    Lab_RemoveFromRaster(eng, ilab, ChosenPosition(eng, ilab), from);
    Lab_AddToRaster(eng, ilab, ChosenPosition(eng, ilab), to);
  };

  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsForegroundLabelStanding(eng, ilab)) continue;
    isMember(eng, ilab) ? rewriteMember(ilab, mode, c_plainFootprint) : LiftLabel(eng, ilab);
  }
  // Changed only after the other labels were lifted, and changed back before they are set down, so
  // both happen in the same mode.
  SetLabelRasterGeometryMode(eng, c_plainFootprint);
  contest();
  SetLabelRasterGeometryMode(eng, mode);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    // Labels that the contest deleted no longer stand and are not written back.
    if (!IsForegroundLabelStanding(eng, ilab)) continue;
    isMember(eng, ilab) ? rewriteMember(ilab, c_plainFootprint, mode) : SetDownLabel(eng, ilab);
  }
}

/// Deletes a label that is not protected when `overlaps` says so.
void TestWhereItStands(Eng& eng, int ilab, bool (*overlaps)(Eng&, int ilab), EDelLabReason code) {
  // A protected label stays in the raster, so others can still lose to it.
  if (IsLabelProtected(eng, ilab)) return;
  LiftLabel(eng, ilab, EraseRecord::Keep);
  overlaps(eng, ilab) ? DeleteLabelChain(eng, ilab, code) : SetDownLabel(eng, ilab);
}

void RecheckStrictOverlapLabel(Eng& eng, int ilab) {
  // The pair is lifted together, so that neither half counts as an overlap of the other.
  LiftLabelPair(eng, ilab, EraseRecord::Keep);
  const PositionCost cost = RasterScoreTrialPosition(
      eng, ilab, ChosenPosition(eng, ilab), {.mode = ScoreMode::FullWithCutoff, .variant = c_expandedFootprint});
  if (cost.labelSum > 0 && !IsLabelProtected(eng, ilab)) {
    DeleteLabelChain(eng, ilab, EDelLabReason::UnavoidableOverlap);
  } else {
    SetDownLabelPair(eng, ilab);
  }
}

}  // namespace

void FilterAddressRangeOverlaps(Eng& eng) {
  AmongThemselves(eng, IsLineLabelSplitCase, [&] {
    for (int place = 1; place <= LabelCount(eng); ++place) {
      const int ilab = eng.labelOrder().LabelAt(place);
      // Tested again here, since deleting an earlier label may have taken linked ones with it. Of
      // two unprotected labels that overlap, the one at place 1 goes and the one at place 2 then
      // stands clear.
      if (!IsForegroundLabelStanding(eng, ilab) || !IsLineLabelSplitCase(eng, ilab)) continue;
      TestWhereItStands(eng, ilab, OverlapsOtherLabels, EDelLabReason::AddressRangeOverlap);
    }
  });
}

void FilterStreetLabelOverlaps(Eng& eng) {
  AmongThemselves(eng, IsLaidAlongStreet, [&] {
    const NumberRange priorities = BuildPriorityBuckets(eng, BucketMode::Numbers);
    for (int priority = priorities.last; priority >= priorities.first; --priority) {
      const std::optional<NumberRange> labels = GetPriorityLabelRange(eng, priority);
      if (!labels) continue;
      // Within a priority the highest number is tested first, and so is the first to go.
      for (int ilab = labels->last; ilab >= labels->first; --ilab) {
        if (!IsForegroundLabelStanding(eng, ilab) || !IsLaidAlongStreet(eng, ilab)) continue;
        // A range can include labels of another priority, which are passed over here.
        if (Lab_Priority(eng, ilab) != priority) continue;
        TestWhereItStands(eng, ilab, OverlapsTooMuch, EDelLabReason::LostOverlapContest);
      }
    }
  });
}

// Builds no buckets itself, so they must be up to date.
void RecheckStrictOverlapLabels(Eng& eng, NumberRange priorities) {
  for (int priority = priorities.first; priority <= priorities.last; ++priority) {
    const std::optional<NumberRange> labels = GetPriorityLabelRange(eng, priority);
    if (!labels) continue;
    for (int ilab = labels->first; ilab <= labels->last; ++ilab) {
      if (!IsForegroundLabelStanding(eng, ilab)) continue;
      // Checked between labels, while none is lifted.
      CheckHalt(eng);
      if (Lab_Properties(eng, ilab)->bufferMode) RecheckStrictOverlapLabel(eng, ilab);
    }
  }
}

}  // namespace pondra
