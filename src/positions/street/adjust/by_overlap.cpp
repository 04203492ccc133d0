/*
 * Scores what curved street text covers on the feature raster and shifts its words until that cost
 * falls. Text that costs nothing skips the search and is at most centred between junctions.
 * Otherwise, unsplit text that fills its line moves word by word and then, if a cost remains, as a
 * whole. Other text moves as a whole first, and one pair of its three pieces may then be spread.
 * The steps share one `changed` flag and one adjuster frame, which is exited after the last of
 * them.
 */
#include "positions/street/adjust/by_overlap.h"

#include "engine/records/part_adjustment_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/position_accessors.h"
#include "layout/path/street_paths.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "layout/words/word_measures.h"
#include "positions/street/adjust/junction_centring.h"
#include "positions/street/adjust/part_search.h"
#include "positions/street/adjust/part_shift_toolkit.h"
#include "positions/street/words/word_distances.h"
#include "text/line_label_predicates.h"

namespace pondra {
namespace {

/// Split text in three pieces whose pair of inner pieces is tried apart: `splId` 1 the first two, 2 the last two.
constexpr int c_pairedPieces = 3;
constexpr int c_firstPairSplit = 1;
constexpr int c_lastPairSplit = 2;

/// A pair moves apart by quarter steps, at most a whole one.
constexpr double c_pairStepShare = 0.25;
constexpr int c_pairTrials = 4;

enum class PartPair : int8_t { FirstTwo, LastTwo };

/// Moves the two words of the pair apart, each towards the end of the path from which it is measured, by up to one
/// step, and keeps the move that covers least.
void ShiftPartPairByOverlap(Eng& eng, int ilab, int ipos, PartPair pair, bool& changed) {
  const PieceRange pieces = pair == PartPair::FirstTwo ? PieceRange{1, 2} : PieceRange{2, 3};
  const auto place = [&](double offset) {
    if (pair == PartPair::FirstTwo) {
      PlacePartPair12(eng, ilab, ipos, offset, offset);
    } else {
      PlacePartPair23(eng, ilab, ipos, offset, offset);
    }
  };
  // A reference into the engine's shared state: each improvement below also lowers the stored
  // score, which is the cutoff of the next trial.
  int32_t& bestScore = eng.partAdjustment().g_partAdjustBestScore;
  bestScore = ScoreParts(eng, ilab, ipos, ScoreMode::Features, c_noCutoff, pieces).featureSum;
  if (bestScore == 0) return;
  double bestOffset = 0.0;

  const PathFill fill = LabelPathFreeLength(eng, ilab, ipos);
  const double step = PartShiftStep(eng) * FillRatioMultiplier(fill.ratio) * c_pairStepShare;
  PartAngleTable(eng, 0, ilab, ipos);
  BendWindow window(eng.partAngles().g_maxBendAngle);
  // Outlives the widening rounds, so a step that was scored is not built again. Steps refused for
  // their bend are not recorded and are tried again in the wider window.
  TriedSteps tried;
  for (;;) {
    WordMeasureHold hold(eng, ilab, ipos);
    bool tooBent = false;
    for (int trial = 1; trial <= c_pairTrials && step > 0.0; ++trial) {
      if (tried.Has(trial)) continue;
      // With a step of 2 the four trials stand at -2, -4, -6 and -8, the same offset for both
      // pieces.
      const double offset = -trial * step;
      place(offset);
      // Ends this round only: the best offset found so far still counts.
      if (!BuildsApart(eng, ilab, ipos)) break;
      PartAngleTable(eng, 0, ilab, ipos);
      const BendFit fit = window.Classify(eng);
      tooBent = tooBent || fit == BendFit::Above;
      if (fit != BendFit::Inside) continue;

      const int32_t score = ScoreParts(eng, ilab, ipos, ScoreMode::Features, bestScore, pieces).featureSum;
      if (score == 0) {
        changed = true;
        return;
      }
      if (score < bestScore) {
        bestScore = score;
        bestOffset = offset;
      }
      tried.Record(trial);
    }
    if (tooBent && window.Widen()) continue;

    // The trial built last need not be the best, so the pair goes to the best offset, 0 when
    // nothing improved, and is laid out again.
    place(bestOffset);
    hold.Close();
    BuildPlaced(eng, ilab, ipos);
    if (bestOffset != 0.0) changed = true;
    return;
  }
}

}  // namespace

void AdjustPartsByOverlap(Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (!eng.quality().lqlt_prt_1 || position.crvId == 0) return;

  const auto wholeTextCost = [&] {
    return ScoreParts(eng, ilab, ipos, ScoreMode::Features, 0, {}, c_expandedFootprint).featureSum;
  };
  bool changed = false;
  if (wholeTextCost() == 0) {
    if (!IsLabelAlg2Or4(eng, ilab)) return;
    AdjusterFrame frame(eng, ilab, ipos);
    CentreStreetLabelBetweenJunctions(eng, ilab, ipos, changed);
    frame.Exit(AdjusterFrame::Commit::Yes, changed);
    return;
  }

  AdjusterFrame frame(eng, ilab, ipos);
  const Weighing weighing;
  const int numWords = position.layout->numWords;
  if (position.splId == c_unsplit && TestPartSpacingMode(eng, ilab) == PartSpacing::FillsLine) {
    if (numWords >= 1 && numWords <= c_maxAdjustedParts) {
      ShiftPartsInTurn(
          eng, ilab, ipos, numWords, EndOrder::FirstThenLast, InnerSpacing::Once,
          [&](int part) { ShiftPartAlongLine(eng, weighing, ilab, part, ipos); }, changed);
    }
    // The word moves may have cleared the text already, so it is scored anew before it is moved as
    // a whole.
    if (wholeTextCost() > 0) {
      const FreshBaseline baseline(eng, ilab, ipos);
      ShiftLabelAlongLine(eng, weighing, ilab, ipos, changed);
    }
  } else {
    ShiftLabelAlongLine(eng, weighing, ilab, ipos, changed);
    if (numWords == c_pairedPieces && (position.splId == c_firstPairSplit || position.splId == c_lastPairSplit)) {
      const FreshBaseline baseline(eng, ilab, ipos);
      ShiftPartPairByOverlap(eng, ilab, ipos,
                             position.splId == c_firstPairSplit ? PartPair::FirstTwo : PartPair::LastTwo, changed);
    }
  }
  if (IsLabelAlg2Or4(eng, ilab)) CentreStreetLabelBetweenJunctions(eng, ilab, ipos, changed);
  frame.Exit(AdjusterFrame::Commit::Yes, changed);
}

}  // namespace pondra
