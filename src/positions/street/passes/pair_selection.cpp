#include "positions/street/passes/pair_selection.h"

#include "engine/records/part_adjustment_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/position_accessors.h"
#include "positions/common/part_distances.h"
#include "positions/common/position_choice.h"
#include "positions/street/adjust/for_conflicts.h"
#include "positions/street/words/word_distances.h"
#include "raster/cost/position_cost.h"
#include "raster/labels/label_raster.h"
#include "support/numeric.h"
#include "text/abbreviation/label_text_guards.h"

namespace pondra {
namespace {

/// A position of a worse rank does not count as valid.
constexpr int c_worstCandidateRank = 3;

/// The first pass in which the words of a candidate are moved out of conflicts before it is scored.
constexpr int c_firstPartShiftPass = 1;

/// Calls `offer(ipos)` for the positions of each rank in turn, in list order. After a rank, the walk ends when
/// `isSettled()`.
template <class Offer, class IsSettled>
void WalkByRank(const Eng& eng, int ilab, Offer offer, IsSettled isSettled) {
  for (int rank = 0; rank <= c_worstCandidateRank; ++rank) {
    for (int ipos = 1; ipos <= LabelPositionCount(eng, ilab); ++ipos) {
      if (PositionAt(eng, ilab, ipos).geomRank == rank) offer(ipos);
    }
    if (isSettled()) return;
  }
}

/// The position of least `geomScore`, brought to the front, when there is none yet.
int SeedPosition(Eng& eng, int ilab, int best) {
  if (best != 0) return best;
  return MinimumPositionScore(eng, ilab, 1, LabelPositionCount(eng, ilab)).ipos;
}

/// Lets the conflict adjuster move the words of the candidate from where they are now, with its own baseline, which is
/// then put back. In the last optimisation pass it may also move them off the features.
void ShiftCandidateParts(Eng& eng, int pass, int ilab, int ipos) {
  const QualitySettings& quality = eng.quality();
  if (!quality.lqlt_spt_1 || pass < c_firstPartShiftPass) return;

  TrialPosition& position = PositionAt(eng, ilab, ipos);
  SavePartDist3Row(eng, ilab, ipos);
  SavePartDist4Row(eng, ilab, ipos);
  SavePartDist1(position);
  SavePartDist2(position);

  const bool lastPass = quality.lqlt_spt_2 && pass >= quality.num_pasx_gop;
  int32_t& bestScore = eng.partAdjustment().g_partAdjustBestScore;
  const int32_t outerBestScore = bestScore;
  const bool moved =
      AdjustPartsForConflicts(eng, lastPass ? ConflictMode::LabelsAndFeatures : ConflictMode::Labels, ilab, ipos);
  bestScore = outerBestScore;

  RestorePartDist3Row(eng, ilab, ipos);
  RestorePartDist4Row(eng, ilab, ipos);
  if (moved) StopSpanRecording(eng);
}

}  // namespace

int SelectBestPositionByRank(Eng& eng, int ilab, int best) {
  const AbbreviationFreeze freeze(eng, ilab);
  if (LabelPositionCount(eng, ilab) == 0) return best;
  best = SeedPosition(eng, ilab, best);

  int32_t bestScore = c_unusableScore;
  const auto offer = [&](int ipos) {
    const int32_t geomScore = PositionAt(eng, ilab, ipos).geomScore;
    if (geomScore > bestScore) return;
    const int32_t score =
        RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::FullWithCutoff, .cutoff = bestScore - 1}).total;
    // Among unusable positions too, the least `geomScore` wins.
    if (score < bestScore || (score == bestScore && (best == 0 || geomScore < PositionAt(eng, ilab, best).geomScore))) {
      best = ipos;
      bestScore = score;
    }
  };
  WalkByRank(eng, ilab, offer, [&] { return bestScore < c_unusableScore; });
  return best;
}

int SelectBestPositionWithPartShift(Eng& eng, StopMode stopMode, int pass, int ilab, int best) {
  const AbbreviationFreeze freeze(eng, ilab);
  if (LabelPositionCount(eng, ilab) == 0) return best;
  best = SeedPosition(eng, ilab, best);

  bool found = false;
  int32_t bestScore = 0;
  const auto offer = [&](int ipos) {
    if (!found) {
      found = true;
      ShiftCandidateParts(eng, pass, ilab, ipos);
      best = ipos;
      bestScore = RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Full}).total;
      return;
    }
    if (PositionAt(eng, ilab, ipos).geomScore >= bestScore) return;
    ShiftCandidateParts(eng, pass, ilab, ipos);
    const int32_t score =
        RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::FullWithCutoff, .cutoff = bestScore}).total;
    if (IsBetterPosition(eng, ilab, {ipos, score}, {best, bestScore}, bestScore)) {
      best = ipos;
      bestScore = score;
    }
  };
  WalkByRank(eng, ilab, offer, [&] { return stopMode == StopMode::AtFirstRank && found; });
  return best;
}

}  // namespace pondra
