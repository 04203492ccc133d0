/*
 * Labels the contours, deletes street labels that would read backwards, and then tries again to
 * place deleted labels. The order matters: the street check comes before the retries, so a label
 * it deletes can still be retried if its code allows. Each label goes through a series of attempts
 * until one leaves it active, and the contour chains are walked last.
 */
#include "placement/stages/final_positions.h"

#include "engine/labels/label_status.h"
#include "engine/records/contour_slopes.h"
#include "engine/run/process_timer.h"
#include "engine/run/stages/stage_opening.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "layout/label_geometry.h"
#include "layout/path/chord_cells.h"
#include "model/labels/raw_label.h"
#include "placement/contour/contour_labelling.h"
#include "placement/contour/repetition.h"
#include "placement/stages/fallback_classes.h"
#include "placement/stages/last_attempts.h"

namespace pondra {
namespace {

void DeleteStreetLabelsThatReadBackwards(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelActive(eng, ilab) || !IsLaidAlongStreet(eng, ilab)) continue;
    // The reading test is given no position, so the geometry of the chosen one must be laid out
    // first.
    BuildLabelGeometry(eng, ilab, OutlineCase::CharacterBoxes, ChosenPosition(eng, ilab));
    if (!IsTextReadingForward(eng, ilab)) DeleteLabelChain(eng, ilab, EDelLabReason::NotLeftToRight);
  }
}

bool HasActiveLabel(const Eng& eng, int iftr) {
  for (int place = 1; place <= FeatureLabelCount(eng, iftr); ++place) {
    if (IsLabelActive(eng, NthLabelOfFeature(eng, iftr, place))) return true;
  }
  return false;
}

/// From the attempt that looks best to the one that cannot fail.
void MakeLastAttempts(Eng& eng, int ilab, EDelLabReason code, AreaPushMemo::HandedOn& handedOn) {
  // Noted before the conversion, since the line attempt goes back to this feature whatever the
  // label has by then.
  const int ownFeature = LabelFeatureIndex(eng, ilab);
  const RawLabel& label = LabelObject(eng, ilab);
  if (label.IsStreetLabel() || label.IsLineType()) ConvertLineLabelToAreaLabel(eng, ilab);
  if (IsLabelOfType(eng, ilab, FeatureType::Area)) RetryDeletedAreaLabel(eng, ilab, code, handedOn);
  // An attempt returns nothing: it revives the label and, on failure, deletes it again with the
  // same code, so the active state is its result.
  if (IsLabelActive(eng, ilab)) return;

  if (LabelClass* const fallback = LineFallbackClass(eng, ilab)) {
    SwitchLabelToSecondaryClass(eng, *fallback, ilab, ownFeature);
    RetryDeletedLineLabel(eng, ilab, code, ownFeature);
  }
  if (IsLabelActive(eng, ilab) || !iprm_rb_lab_xdel_ovl(eng, ilab)) return;

  // With labels 3 and 7 of one feature both deleted, success for 3 keeps 7 from being regenerated,
  // as the feature then has an active label.
  if (!HasActiveLabel(eng, LabelFeatureIndex(eng, ilab))) RetryDeletedLabelByRegeneration(eng, ilab);
}

void RetryDeletedLabels(Eng& eng) {
  AreaPushMemo::HandedOn handedOn;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelActive(eng, ilab) || !IsLabelProcessed(eng, ilab)) continue;
    ClearLabelFromRaster(eng, ilab, ChosenPosition(eng, ilab), c_plainFootprint);
    const EDelLabReason code = Lab_DelCode(eng, ilab);
    if (IsDeletionCodePlaceable(eng, ilab, code)) MakeLastAttempts(eng, ilab, code, handedOn);
  }
}

}  // namespace

void GET_FINAL_POSITIONS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::FinalPositions, "GET_FINAL_POSITIONS");
  const bool hasSlopes = !eng.contourSlopes().m_slopes.empty();
  if (hasSlopes) LabelContours(eng);
  // The count is read after the contours, which may have added labels.
  if (IsEngineErrorSet(eng) || LabelCount(eng) == 0) return;

  OpenStage(eng);
  // The last attempts add features and change classes, which the cached parameters would not follow.
  eng.featureStore().m_ftrParamsPacked = false;
  eng.runState().m_labelFlagsCached = false;

  DeleteStreetLabelsThatReadBackwards(eng);
  RetryDeletedLabels(eng);
  if (hasSlopes) WalkContourLabelChains(eng);
}

}  // namespace pondra
