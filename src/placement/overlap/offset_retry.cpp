/*
 * Tries labels at positions further along their offset range and keeps a trial only when it beats
 * the standing so far. The walk over the labels passes on each one that qualifies, and the retry
 * lifts that label and its partner out of the label raster, measures where it stands and runs one
 * `PositionTrial` per share of the range. `best` carries the standing to beat from share to share,
 * and a trial that falls short is undone before the next begins.
 */
#include "placement/overlap/offset_retry.h"

#include <algorithm>
#include <optional>

#include "engine/labels/label_status.h"
#include "engine/records/generation_state.h"
#include "engine/run/callbacks.h"
#include "engine/run/quality_settings.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "placement/overlap/overlap_steps.h"
#include "placement/overlap/position_regeneration.h"
#include "positions/common/position_choice.h"
#include "raster/cost/position_cost.h"
#include "support/numeric.h"
#include "text/fitting/label_predicates.h"

namespace pondra {
namespace {

// Bounds the step from below, so that the loop over the shares ends even when the setting is 0. At
// 12.5 it tries 12.5, 25 and so on up to 87.5, seven shares at most.
constexpr double c_leastStepPercent = 12.5;

/// How good a label's chosen position is: by its rank first, then by its conflicts.
struct Standing {
  int rank = 0;
  int32_t conflict = 0;

  // Members compare in the order of their declaration: rank 1 with conflict 50 is better than rank
  // 2 with conflict 0.
  auto operator<=>(const Standing&) const = default;
};

/// Above `cutoff` the answer may be too small, but is still above it.
int32_t ConflictValue(Eng& eng, int ilab, ConflictTest test, int32_t cutoff) {
  const int ipos = ChosenPosition(eng, ilab);
  switch (test) {
    case ConflictTest::Features:
      return RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Features, .cutoff = cutoff}).featureSum;
    case ConflictTest::Labels:
      return RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Labels, .cutoff = cutoff}).labelSum;
    case ConflictTest::Either: {
      const PositionCost cost = RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Conflict});
      return SaturatingAdd(SaturatingMul(eng, cost.labelSum), cost.featureSum);
    }
    default:
      return 0;
  }
}

Standing MeasureStanding(Eng& eng, int ilab, ConflictTest test, int32_t cutoff = c_noCutoff) {
  return {PositionAt(eng, ilab, ChosenPosition(eng, ilab)).geomRank, ConflictValue(eng, ilab, test, cutoff)};
}

/// Gives the label the positions at `percent` of its offset range if the best of them beats `best`.
bool TryShareOfRange(Eng& eng, int ilab, double percent, ConflictTest test, Standing& best) {
  eng.generation().m_positionPercent = percent;
  PositionTrial trial(eng, ilab);
  if (trial.Regenerate(RegenerationMode::Stepped, PointRegeneration::No)) {
    MoveLabelToBestPosition(eng, ilab, StopMode::WhenClear, best.rank, 0, ChosenPosition(eng, ilab));
    if (test != ConflictTest::Always) {
      // With a best conflict of 40 the cutoff is 39. A sum that was cut short is still above 39,
      // so at equal rank it cannot pass for an improvement.
      const Standing standing = MeasureStanding(eng, ilab, test, best.conflict - 1);
      if (standing < best) {
        best = standing;
        return true;
      }
    }
  }
  trial.Undo();
  return false;
}

bool CanRetryOffsets(const Eng& eng, int ilab) {
  if (!IsLabelProcessed(eng, ilab) || iprm_rb_lab_bkg(eng, ilab)) return false;
  if (ChosenPosition(eng, ilab) == 0 || LabelPositionCount(eng, ilab) == 0) return false;
  return HasLabelOffsetRange(eng, RegenerationMode::Stepped, ilab);
}

}  // namespace

void RetryOffsetRangeLabels(Eng& eng) {
  TakeAreaInteriorsOut(eng);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    CheckHalt(eng);
    if (!CanRetryOffsets(eng, ilab)) continue;
    if (IsLabelActive(eng, ilab)) {
      RetryOffsetRangeLabel(eng, ilab);
    } else if (LabelFeatureKind(eng, ilab) == PlacementKind::Point) {
      // Read before the label is undeleted, so that a failed retry can delete it again for the
      // same reason.
      const EDelLabReason formerCode = Lab_DelCode(eng, ilab);
      UndeleteLabel(eng, ilab);
      if (!RetryOffsetRangeLabel(eng, ilab)) DeleteLabelChain(eng, ilab, formerCode);
    }
  }
  PutAreaInteriorsBack(eng);
}

bool RetryOffsetRangeLabel(Eng& eng, int ilab) {
  const auto test = static_cast<ConflictTest>(eng.quality().igopr_labx_off);
  std::optional<PairFeaturesOut> featuresOut;
  if (ReadsFeatures(test)) featuresOut.emplace(eng, ilab);
  // Scoring needs the label out of the raster. One that is not in there, as its count of 0 shows,
  // has nothing to be erased.
  if (LabelObject(eng, ilab).flags.rasterCount > 0) LiftLabelPair(eng, ilab);
  eng.generation().m_positionPercent = 0.0;

  Standing best = MeasureStanding(eng, ilab, test);
  bool found = false;
  // A setting of 30 gives the shares 30, 60 and 90. The full range is never reached, because the
  // loop stops below 100.
  const double step = std::max(eng.quality().rqlt_rgn, c_leastStepPercent);
  for (double percent = step; percent < 100.0 && (test == ConflictTest::Always || best.conflict > 0); percent += step) {
    if (TryShareOfRange(eng, ilab, percent, test, best)) found = true;
  }
  SetDownLabelPair(eng, ilab);
  return found;
}

}  // namespace pondra
