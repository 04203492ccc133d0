/*
 * Tests whether curved street text is in conflict, moves its words if so, and scores the position
 * again in either case. Text without a conflict is at most centred between its junctions. In the
 * other case the word moves, the whole-text move and the centring run in that order inside one
 * adjuster frame. Neither path commits the new distances, so the caller has to decide on them.
 */
#include "positions/street/adjust/for_conflicts.h"

#include "engine/store/position_accessors.h"
#include "layout/words/word_measures.h"
#include "positions/street/adjust/junction_centring.h"
#include "positions/street/adjust/part_search.h"
#include "positions/street/adjust/part_shift_toolkit.h"
#include "positions/street/generate/street_scores.h"
#include "text/line_label_predicates.h"

namespace pondra {
namespace {

/// Only a text of so many words has its inner words spaced again after each of them has moved.
constexpr int c_respacedEachWordCount = 7;

/// Whether the whole text is in conflict: over another label, or, when features count too, over anything.
bool IsInConflict(Eng& eng, ConflictMode mode, int ilab, int ipos) {
  // With `Labels`, text that covers only features is not in conflict, since the feature sum is
  // then ignored.
  const PositionCost cost = mode == ConflictMode::Labels
                                ? ScoreParts(eng, ilab, ipos, ScoreMode::Labels, 0, {}, c_expandedFootprint)
                                : ScoreParts(eng, ilab, ipos, ScoreMode::Rasters, c_noCutoff, {}, c_expandedFootprint);
  return cost.labelSum > 0 || (mode == ConflictMode::LabelsAndFeatures && cost.featureSum != 0);
}

}  // namespace

bool AdjustPartsForConflicts(Eng& eng, ConflictMode mode, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (position.crvId == 0) return false;

  bool changed = false;
  if (!IsInConflict(eng, mode, ilab, ipos)) {
    if (IsLabelAlg2Or4(eng, ilab)) {
      AdjusterFrame frame(eng, ilab, ipos);
      CentreLabelBetweenJunctionsForConflicts(eng, ilab, ipos, changed);
      frame.Exit(AdjusterFrame::Commit::No, changed);
    }
  } else {
    AdjusterFrame frame(eng, ilab, ipos);
    const Weighing weighing{.conflicts = mode};
    const int numWords = position.layout->numWords;
    if (position.splId == c_unsplit && TestPartSpacingMode(eng, ilab) == PartSpacing::FillsLine) {
      if (numWords >= 1 && numWords <= c_maxAdjustedParts) {
        // Text of 6 words has its inner words spaced once, text of 7 after each word.
        const InnerSpacing spacing =
            numWords == c_respacedEachWordCount ? InnerSpacing::AfterEachWord : InnerSpacing::Once;
        ShiftPartsInTurn(
            eng, ilab, ipos, numWords, EndOrder::FirstThenLast, spacing,
            [&](int part) { ShiftPartAlongLine(eng, weighing, ilab, part, ipos); }, changed);
      }
      if (IsInConflict(eng, mode, ilab, ipos)) {
        const FreshBaseline baseline(eng, ilab, ipos);
        ShiftLabelAlongLine(eng, weighing, ilab, ipos, changed);
      }
    } else {
      ShiftLabelAlongLine(eng, weighing, ilab, ipos, changed);
    }
    if (IsLabelAlg2Or4(eng, ilab)) CentreLabelBetweenJunctionsForConflicts(eng, ilab, ipos, changed);
    frame.Exit(AdjusterFrame::Commit::No, changed);
  }
  // Reached by all curved text, moved or not, and after the frame has exited, so the score belongs
  // to the distances that the caller gets.
  ScoreOneStreetPosition(eng, ilab, ipos);
  return changed;
}

}  // namespace pondra
