/*
 * Changes the deletion codes of labels and answers questions about them. The counts of inactive
 * labels are moved by the difference between old and new code, so they stay right only while codes
 * change through the counting setter. What a label's class allows is judged from its placement
 * properties, its fallback and its link number.
 */
#include "engine/labels/label_status.h"

#include <algorithm>
#include <array>

#include "engine/labels/label_pairs.h"
#include "engine/labels/label_status_counts.h"
#include "engine/store/label_parameters.h"
#include "model/labels/raw_label.h"
#include "model/style/label_class.h"
#include "model/style/placement_properties.h"

namespace pondra {
namespace {

using enum EDelLabReason;

/// The deletions that a protected label is spared: it is there to be placed, but there is no good place for it.
constexpr std::array c_protectedFrom = {
    AreaWithinAnotherArea,      TooFarFromOptimalPosition, StreetTooSmall,
    NoStreetLeftAfterClearance, NoValidTrialPositions,     NoValidTrialPositionsForMultiLabel,
    OverlapPreventsUndelete,    OverlapDespiteTruncation,  FeatureBlocksHigherPriorityLabel,
    LostOverlapContest,         AddressRangeOverlap,       StreetOverlapAtLowQuality,
    CannotAbbreviateEnough,     UnavoidableOverlap,
};

bool IsCoveredByProtection(EDelLabReason code) {
  return std::ranges::find(c_protectedFrom, code) != c_protectedFrom.end();
}

/// Whether another way of placing the label might still succeed.
bool IsWorthLastAttempt(EDelLabReason code) {
  // Protection does not cover these three, yet another way of placing may still cure them.
  if (code == NoTrialPositions || code == NoTrialPositionsForMultiLabel || code == NotLeftToRight) return true;
  return code != AreaWithinAnotherArea && IsCoveredByProtection(code);
}

/// What a count changes by when a label enters or leaves it.
int32_t CountChange(bool countedBefore, bool countedNow) { return int32_t{countedNow} - int32_t{countedBefore}; }

}  // namespace

void SetLabelDelCode(Eng& eng, int ilab, EDelLabReason code) {
  // Must be read before the store overwrites it, as the counts change by the difference between
  // the two codes.
  const EDelLabReason previous = eng.labelStore().m_labStatus.GetOr(ilab).code();
  StoreLabelDelCode(eng, ilab, code);

  LabelStatusCounts& counts = eng.labelStatusCounts();
  // Swapping one deletion code for another gives 1 - 1 = 0 and leaves these counts alone; a return
  // to Active gives -1.
  if (const int32_t change = CountChange(previous != Active, code != Active); change != 0) {
    counts.m_numLabsInactive += change;
    counts.m_numLabsInactiveByKind[LabelFeatureKind(eng, ilab)] += change;
  }
  // Stands outside the test above because a label that stays inactive can still change to or from
  // a placement deletion.
  counts.m_numLabsPlcDel += CountChange(IsPlacementDeletion(previous), IsPlacementDeletion(code));
}

std::optional<EDelLabReason> GetLabelPlacementDelCode(const Eng& eng, int ilab) {
  if (!IsLabelDeletedInPlacement(eng, ilab)) return std::nullopt;
  return Lab_DelCode(eng, ilab);
}

int32_t ActiveLabelCount(const Eng& eng) { return LabelCount(eng) - eng.labelStatusCounts().m_numLabsInactive; }

int32_t ActiveLabelCount(const Eng& eng, PlacementKind kind) {
  return eng.labelStore().m_numLabsOfKind[kind] - eng.labelStatusCounts().m_numLabsInactiveByKind[kind];
}

void ResetLabelStatuses(Eng& eng) {
  eng.labelStatusCounts() = {};
  // The codes are stored without counting. The counting setter would subtract each inactive label
  // from counts that are already zero and leave them negative.
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) StoreLabelDelCode(eng, ilab, Active);
}

bool IsLabelProtected(const Eng& eng, int ilab) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  // A class that allows overlap deletion loses the whole protection, for codes without overlap
  // too.
  return properties && properties->neverDelete && !properties->AllowsOverlapDeletion();
}

bool IsLabelDeletable(const Eng& eng, int ilab, EDelLabReason code) {
  return !IsCoveredByProtection(code) || !IsLabelProtected(eng, ilab);
}

bool IsDeletionCodePlaceable(const Eng& eng, int ilab, EDelLabReason code) {
  // A linked label gets no last attempt, whatever its class says.
  if (!IsWorthLastAttempt(code) || GetLabelLinkNumber(eng, ilab) != 0) return false;
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  if (!properties) return false;
  // Here neverDelete is enough by itself, even where the class allows overlap deletion.
  return properties->neverDelete || LabelObject(eng, ilab).labelClass()->fallback() || properties->IsOffsetPlacement();
}

}  // namespace pondra
