/*
 * Takes a label out of the label raster, tests the pass's condition, chooses a position if it
 * holds, and writes the label back if it is still active. Labels come out first, so that neither
 * scoring nor choice meets the label's own imprint; features come out only once a test or choice
 * needs them. They can stay out across moves, tracked either by this mover or by a hold shared
 * between movers.
 */
#include "placement/stages/label_mover.h"

#include "engine/labels/label_status.h"
#include "engine/labels/pass_state.h"
#include "engine/store/chosen_position.h"
#include "model/positions/trial_position.h"
#include "positions/common/position_choice.h"
#include "positions/filter/refilter_group.h"
#include "raster/cost/position_cost.h"
#include "raster/labels/label_raster.h"

namespace pondra {

// The inner routine returns early when the label is no longer active, so the scope of the held
// features is closed here, on both paths.
void LabelMover::Move(int ilab, int partner) {
  MoveAndSetDown(ilab, partner);
  if (m_featuresHeld) m_featuresHeld->EndScope();
}

void LabelMover::MoveAndSetDown(int ilab, int partner) {
  TakeOutLabels(ilab, partner);
  if (MeetsCondition(ilab, partner)) {
    TakeOutFeatures(ilab, partner);
    ChooseBestPosition(ilab);
  }
  if (!IsLabelActive(m_eng, ilab)) return;

  // Read after the choice, which may have changed it; if the condition failed, it is still the old
  // position.
  const int ipos = ChosenPosition(m_eng, ilab);
  const int geometryMode = GetLabelRasterGeometryMode(m_eng);
  if (partner == 0) {
    Lab_AddToRaster(m_eng, ilab, ipos, geometryMode, m_pass.slot);
  } else {
    Lab_AddPairToRaster(m_eng, ilab, ipos, partner, geometryMode, m_pass.slot);
  }
}

void LabelMover::TakeOutLabels(int ilab, int partner) {
  const int geometryMode = GetLabelRasterGeometryMode(m_eng);
  if (m_pass.purpose != PassPurpose::Optimum || m_pass.number > 1) {
    Lab_RemovePairFromRaster(m_eng, ilab, ChosenPosition(m_eng, ilab), partner, geometryMode, EraseRecord::Keep);
    return;
  }
  // Only a label with a single position is in the raster before its first move.
  for (const int label : {ilab, partner}) {
    if (label != 0) ClearLabelFromRaster(m_eng, label, ChosenPosition(m_eng, label), geometryMode);
  }
}

void LabelMover::TakeOutFeatures(int ilab, int partner) {
  const int feature = LabelFeatureIndex(m_eng, ilab);
  const int partnerFeature = LabelFeatureIndex(m_eng, partner);
  if (m_featuresHeld) return m_featuresHeld->TakeOut(feature, FeatureRasterMode::EraseInFull, partnerFeature);
  if (m_featuresOut && feature == m_feature && partnerFeature == m_partnerFeature) return;
  // Replacing the guard destroys the old one first, which puts its features back before the next
  // are taken out. For labels without partners on features 5, 5 and 8, this line runs twice.
  m_featuresOut.emplace(m_eng, feature, FeatureRasterMode::EraseInFull, partnerFeature);
  m_feature = feature;
  m_partnerFeature = partnerFeature;
}

bool LabelMover::MeetsCondition(int ilab, int partner) {
  if (m_pass.condition == MoveCondition::Always) return true;
  const int ipos = ChosenPosition(m_eng, ilab);
  if (m_pass.condition == MoveCondition::OverlapsLabel) {
    return RasterScoreTrialPosition(m_eng, ilab, ipos, {.mode = ScoreMode::Labels}).labelSum > 0;
  }
  // Taken out before scoring, so that the label's own feature does not count in `featureSum`.
  TakeOutFeatures(ilab, partner);
  const PositionCost cost = RasterScoreTrialPosition(m_eng, ilab, ipos, {.mode = ScoreMode::Conflict});
  return cost.labelSum > 0 || cost.featureSum > 0;
}

void LabelMover::ChooseBestPosition(int ilab) {
  const bool repositioning = m_pass.purpose == PassPurpose::Reposition;
  if (repositioning && m_eng.passState().m_group4DeletionMode == RefilterSchedule::AfterDeletions) {
    DeleteGroup4FeaturesWithLabels(m_eng, LabelFeatureIndex(m_eng, ilab), FilterMode::AfterDeletion);
  }
  const StopMode stopMode = repositioning ? StopMode::WhenClear : StopMode::AtFirstRank;
  MoveLabelToBestPosition(m_eng, ilab, stopMode, c_worstValidRank, m_pass.number, ChosenPosition(m_eng, ilab));
}

}  // namespace pondra
