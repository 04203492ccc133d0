/*
 * Trims a label's list of trial positions to a given count. `LimitTrialPositions` takes that count
 * from the position budget; `TruncateTrialPositions` scores the positions of an active feature
 * against a raster without that feature, sorts them and cuts the tail.
 */
#include "positions/common/position_limit.h"

#include <algorithm>
#include <utility>

#include "engine/labels/label_pairs.h"
#include "engine/run/position_budget.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "model/labels/raw_label.h"
#include "model/positions/trial_position.h"
#include "positions/common/label_generation.h"
#include "raster/cost/position_cost.h"
#include "raster/features/feature_raster.h"

namespace pondra {
namespace {

/// A label is not to pay for covering its own feature, or that of its partner across a boundary.
void ScorePositionsWithoutOwnFeatures(const RawLabel& label) {
  Eng& eng = label.engine();
  const int iftr = LabelFeatureIndex(eng, label.ilab);
  const int partnerFeature = LabelFeatureIndex(eng, PairedLabel(eng, label.ilab));
  // The features must be out of the raster before the first position is scored, and the same pair
  // goes back in afterwards, or later scores would miss them.
  DerasteriseLabelFeatures(eng, iftr, FeatureRasterMode::EraseInFull, partnerFeature, EraseRecord::Keep);
  for (int ipos = 1; ipos <= label.PositionCount(); ++ipos) TrlPsn_PairedRasterScore(eng, label.ilab, ipos);
  RerasteriseLabelFeatures(eng, iftr, FeatureRasterMode::AddInFull, partnerFeature);
}

// Pairs compare by their first member first: 3 and 9 come before 4 and 1, and 3 and 2 before both.
std::pair<int32_t, int32_t> ScoresOf(const TrialPositionHandle& position) {
  return {position->pairedRastScore, position->geomScore};
}

}  // namespace

void LimitTrialPositions(RawLabel& label) {
  if (!label.HasPositions()) return;
  const int allowance = TrialPositionAllowance(label.engine(), label.ilab);
  if (label.PositionCount() <= allowance) return;
  TruncateTrialPositions(label, allowance);
  bool recorded = false;
  RecordLabelHasPositions(label.engine(), label.ilab, recorded);
}

void TruncateTrialPositions(RawLabel& label, int count) {
  if (label.PositionCount() <= count) return;
  Eng& eng = label.engine();
  if (IsFeatureActive(eng, LabelFeatureIndex(eng, label.ilab))) {
    ScorePositionsWithoutOwnFeatures(label);
    std::ranges::stable_sort(label.Positions(), {}, ScoresOf);
  }
  // A negative count would become a huge size in `KeepFirstPositions`.
  label.KeepFirstPositions(std::max(count, 0));
}

}  // namespace pondra
