// How a label's trial positions are equipped, and kept within the position budget.

#include <algorithm>
#include <utility>

#include "engine/labels/label_pairs.h"
#include "engine/run/position_budget.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "model/features/feature.h"
#include "model/labels/raw_label.h"
#include "model/positions/trial_position.h"
#include "model/style/area_placement_properties.h"
#include "positions/common/label_generation.h"
#include "raster/cost/position_cost.h"
#include "raster/features/feature_raster.h"

namespace pondra {
namespace {

/// Whether the label of an area runs along the outline, to which a curve is then fitted as to a line.
bool FollowsOutline(const LabelPlacementProperties& properties) {
  const AreaPlacementCode code{properties.placementCode};
  return code == AreaPlacementCode::Boundary || (code == AreaPlacementCode::CurvedOutside && properties.AsArea());
}

/// A label is not to pay for covering its own feature, or that of its partner across a boundary.
void ScorePositionsWithoutOwnFeatures(const RawLabel& label) {
  Eng& eng = label.engine();
  const int iftr = LabelFeatureIndex(eng, label.ilab);
  const int partnerFeature = LabelFeatureIndex(eng, PairedLabel(eng, label.ilab));
  DerasteriseLabelFeatures(eng, iftr, FeatureRasterMode::EraseInFull, partnerFeature, EraseRecord::Keep);
  for (int ipos = 1; ipos <= label.PositionCount(); ++ipos) TrlPsn_PairedRasterScore(eng, label.ilab, ipos);
  RerasteriseLabelFeatures(eng, iftr, FeatureRasterMode::AddInFull, partnerFeature);
}

std::pair<int32_t, int32_t> ScoresOf(const TrialPositionHandle& position) {
  return {position->pairedRastScore, position->geomScore};
}

}  // namespace

TrialPosition& AppendLabelTrialPosition(RawLabel& label) {
  TrialPosition& position = label.AddTrialPosition();
  const bool labelsArea = label.GetFeature() && label.GetFeature()->type() == FeatureType::Area;
  if (labelsArea) position.curve.Edit();
  if (label.IsLineType() || (labelsArea && FollowsOutline(*label.properties()))) position.fitCurve.Create();
  if (label.IsStreetLabel()) position.layout.Edit();
  return position;
}

void RawLabel::LimitTrialPositions() {
  if (!HasPositions()) return;
  const int allowance = TrialPositionAllowance(engine(), ilab);
  if (PositionCount() <= allowance) return;
  TruncateTrialPositions(allowance);
  bool recorded = false;
  RecordLabelHasPositions(engine(), ilab, recorded);
}

void RawLabel::TruncateTrialPositions(int count) {
  if (PositionCount() <= count) return;
  if (IsFeatureActive(engine(), LabelFeatureIndex(engine(), ilab))) {
    ScorePositionsWithoutOwnFeatures(*this);
    std::ranges::stable_sort(Positions(), {}, ScoresOf);
  }
  KeepFirstPositions(std::max(count, 0));
}

}  // namespace pondra
