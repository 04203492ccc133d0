/*
 * Slides the words of a street label along its line to where they cover less, either one word or
 * all together. Both searches weigh the words where they stand and return at once when nothing is
 * covered. Otherwise they lay out trial offsets in growing steps, check separation and bend, and
 * hand the scored ones to a BestTrial, which remembers the best offset. If no trial ended the
 * round and some were bent too much, the bend window widens where it can and another round runs.
 * The words are then built at the chosen offset, unless a free trial ended the search.
 */
#include "positions/street/adjust/part_search.h"

#include <cassert>

#include "engine/records/corner_state.h"
#include "engine/records/part_adjustment_state.h"
#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "layout/path/street_paths.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "positions/street/words/word_distances.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/overlap_count.h"
#include "raster/cost/score_state.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster_state.h"
#include "support/numeric.h"
#include "text/line_directions.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

ScoreMode ConflictScoreMode(ConflictMode mode) {
  return mode == ConflictMode::Labels ? ScoreMode::Labels : ScoreMode::Rasters;
}

PartCost CostOf(const PositionCost& cost) { return {cost.labelSum, cost.featureSum}; }

int WordCount(const Eng& eng, int ilab, int ipos) { return PositionAt(eng, ilab, ipos).layout->numWords; }

/// Re-spaces the inner words after an end word has moved.
void RespaceAfterEndWord(Eng& eng, int ilab, int ipos, int part) {
  const int numWords = WordCount(eng, ilab, ipos);
  // Moving an inner word leaves the spacing alone, and a text of one or two words has no inner
  // words to space.
  if (numWords >= 3 && (part == 1 || part == numWords)) {
    ScorePartLayout(eng, numWords, ilab, ipos, WorkRecordLoad::Reload);
  }
}

}  // namespace

// With a weight of 10, 3 labels and 5 features sum to 35, so the cut-off is 34 and a trial has to
// come out at least 1 lower.
int32_t ConflictCutoff(const Eng& eng, int32_t labels, int32_t features) {
  const int32_t weight = eng.scoreState().g_overlapWeight;
  int32_t labelCost = 0;
  // Dividing the limit by the weight tests for overflow before multiplying. The test for 0 has to
  // come first, or the division would fail.
  if (weight != 0) labelCost = labels > c_maxScore / weight ? c_maxScore : weight * labels;
  // The sum is saturated in the same way, by comparing with the room left under the limit instead
  // of adding first.
  const int32_t total = features > c_maxScore - labelCost ? c_maxScore : features + labelCost;
  return total - 1;
}

// Uses the same scoring mode as ScoreAfresh, so that the start and the trials are measured alike
// and Consider can compare them.
PartCost StartCost(Eng& eng, const Weighing& weighing, int ilab, int ipos, PieceRange pieces) {
  if (weighing.offsetAligned) return CostOf(ScoreParts(eng, ilab, ipos, ScoreMode::Full, 0, pieces));
  const ScoreMode mode = weighing.conflicts ? ConflictScoreMode(*weighing.conflicts) : ScoreMode::Features;
  return CostOf(ScoreParts(eng, ilab, ipos, mode, c_noCutoff, pieces));
}

// The position as it stands is the first best, at offset 0. A search in which no trial is better
// therefore puts the words back where they were.
BestTrial::BestTrial(Eng& eng, const Weighing& weighing, const PartCost& start, double freeLength)
    : m_eng(eng), m_weighing(weighing), m_start(start), m_freeLength(freeLength), m_bestLabels(start.labels) {
  BestScore() = start.features;
}

// The best feature cost lives in the engine's state and not in this object, so two BestTrial
// objects in use at once on one engine would overwrite each other's best.
int32_t& BestTrial::BestScore() const { return m_eng.partAdjustment().g_partAdjustBestScore; }

// Reuses the last cost when the inputs and the corners are both unchanged. The cut-off is one of
// the inputs, so once a better trial has lowered it, the next trial is scored afresh even at the
// same corners.
PartCost BestTrial::Score(int ilab, int ipos, PieceRange pieces) {
  const int32_t cutoff = Cutoff();
  if (IsPlainRun(m_eng)) return ScoreAfresh(ilab, ipos, pieces, cutoff);
  const std::optional<ScoreInputs> inputs = InputsOfScoring(ilab, ipos, pieces, cutoff);
  const CornerArrays& corners = m_eng.corners();
  if (inputs && m_lastScored && m_lastScored->inputs == *inputs && m_lastScored->x == corners.g_xprm &&
      m_lastScored->y == corners.g_yprm) {
    const PartCost known = m_lastScored->cost;
#ifndef NDEBUG
    // Debug builds score again in spite of the match and compare, which catches a value that
    // scoring depends on but ScoreInputs lacks.
    const PartCost fresh = ScoreAfresh(ilab, ipos, pieces, cutoff);
    assert(fresh.features == known.features && fresh.labels == known.labels);
#endif
    // Reuse skips the scoring, so the sums that it would have left in the score state are written
    // here.
    ScoreState& state = m_eng.scoreState();
    state.g_overlapScore = known.features;
    state.g_overlapCount = known.labels;
    return known;
  }

  if (!inputs) {
    // Without comparable inputs this scoring cannot be matched later, and the older record is
    // dropped with it.
    m_lastScored.reset();
    return ScoreAfresh(ilab, ipos, pieces, cutoff);
  }
  if (!m_lastScored) m_lastScored.emplace();
  // The corners are copied before the scoring because the next trial's corners are also compared
  // before its scoring. The inputs and cost follow below, and until then the record mixes two
  // trials.
  m_lastScored->x = corners.g_xprm;
  m_lastScored->y = corners.g_yprm;
  const PartCost cost = ScoreAfresh(ilab, ipos, pieces, cutoff);
  if (m_weighing.IsFree(cost)) {
    m_lastScored.reset();
  } else {
    m_lastScored->inputs = *inputs;
    m_lastScored->cost = cost;
  }
  return cost;
}

// The cut-off tightens as Consider finds better trials, except for an offset-aligned label, which
// keeps 0 throughout.
int32_t BestTrial::Cutoff() const {
  if (m_weighing.offsetAligned) return 0;
  if (!m_weighing.conflicts) return BestScore();
  // The label count is not lowered by 1, since a trial that covers as many labels can still win on
  // its features in Consider.
  return *m_weighing.conflicts == ConflictMode::Labels ? m_bestLabels
                                                       : ConflictCutoff(m_eng, m_bestLabels, BestScore());
}

PartCost BestTrial::ScoreAfresh(int ilab, int ipos, PieceRange pieces, int32_t cutoff) const {
  const ScoreMode mode = m_weighing.offsetAligned ? ScoreMode::Full
                         : m_weighing.conflicts   ? ConflictScoreMode(*m_weighing.conflicts)
                                                  : ScoreMode::Features;
  return CostOf(ScoreParts(m_eng, ilab, ipos, mode, cutoff, pieces));
}

// An empty result means that the scoring depends on, or changes, more than can be compared here,
// so Score neither reuses nor keeps its cost.
std::optional<BestTrial::ScoreInputs> BestTrial::InputsOfScoring(int ilab, int ipos, PieceRange pieces,
                                                                 int32_t cutoff) const {
  // A leader is laid from the position, and counting cells or scoring on an area's grid writes as it reads.
  const TrialPosition& position = PositionAt(m_eng, ilab, ipos);
  if (position.ftrAnchor.Exists() || IsOverlapCounting(m_eng) ||
      m_eng.localAreaGrid().g_areaGenMode != c_areaSearchOff || m_eng.runState().m_rastScoreSwitch ||
      !m_eng.featureRaster().rasterScoring) {
    return std::nullopt;
  }
  const RasterWindow& window = m_eng.rasterWindow();
  // Whatever a scoring reads and may change between two trials belongs in this list or in the
  // corners. A value left out would let Score return an outdated cost.
  return ScoreInputs{
      .ilab = ilab,
      .ipos = ipos,
      .firstPiece = pieces.first,
      .lastPiece = pieces.last,
      .cutoff = cutoff,
      .geomScore = position.geomScore,
      .overlapWeight = m_eng.scoreState().g_overlapWeight,
      .outsideWeight = OutsideWeightSwitch(m_eng),
      .featureStamp = m_eng.featureRaster().m_featureRaster.LastStamp(),
      .labelStamp = m_eng.labelRaster().m_labelRaster.LastStamp(),
      .labelsWritten = m_eng.labelRaster().written,
      .window = window.bounds,
      .columns = window.Columns(),
      .rows = window.Rows(),
  };
}

// Strict comparison keeps the earlier of two equal trials. As a search steps outwards, that is the
// shorter move on its side.
void BestTrial::Consider(const PartCost& cost, double offset) {
  int32_t& bestScore = BestScore();
  bool better = false;
  if (m_weighing.conflicts) {
    // Labels decide before features: 2 labels with a feature cost of 50 beat 3 labels with 0. The
    // stored feature cost can therefore rise when the label count falls.
    better = cost.labels < m_bestLabels || (cost.labels == m_bestLabels && cost.features < bestScore);
  } else {
    // Beating the best is not enough, since the gain over the start must also be worth the move.
    // From a start of 100 and a free length of 100, an offset of 5 needs a cost of 90 or less, so
    // 92 is refused, while an offset of 30 needs 50 or less.
    better = cost.features < bestScore &&
             cost.features <= ImprovementThreshold(m_eng, m_start.features, offset, m_freeLength);
  }
  if (!better) return;
  m_bestLabels = cost.labels;
  bestScore = cost.features;
  m_offset = offset;
}

// Each round tries the offsets whose bend falls into the current window, so gentle bends are
// weighed before sharp ones. Only the cost of this one word is compared, although moving an end
// word re-spaces the inner ones too.
void ShiftPartAlongLine(Eng& eng, const Weighing& weighing, int ilab, int part, int ipos) {
  const PieceRange pieces{part, part};
  const PartCost start = StartCost(eng, weighing, ilab, ipos, pieces);
  if (weighing.IsFree(start)) return;

  const PathFill fill = LabelPathFreeLength(eng, ilab, ipos);
  BestTrial best(eng, weighing, start, fill.freeLength);
  // The fuller the path, the finer the step. StepAlongLine may return 0, in which case no trial is
  // made and the word is put back at offset 0.
  const double step = StepAlongLine(eng, PartShiftStep(eng) * FillRatioMultiplier(fill.ratio));
  // Fills in the bend of the words as they stand, which the window on the next line starts from.
  PartAngleTable(eng, part, ilab, ipos);
  BendWindow window(eng.partAngles().g_maxBendAngle);
  // Declared outside the loop so that it outlasts a round: trials scored in one window are not
  // scored again in the next.
  TriedSteps tried;
  const double reach = SearchReach(eng, ilab, ipos);

  // The offset is the whole move of a trial, not a step on from the trial before, so nothing has
  // to be undone between trials.
  const auto place = [&](double offset) {
    ShiftPartDist(eng, ilab, ipos, part, offset);
    RespaceAfterEndWord(eng, ilab, ipos, part);
  };
  for (;;) {
    WordMeasureHold hold(eng, ilab, ipos);
    bool tooBent = false;
    const SearchEnd end = SearchBothSides(SideTrialOrder::Alternating, step, reach, [&](const SideTrial& trial) {
      // A recorded trial has already been through Consider, so skipping it loses nothing.
      if (tried.Has(trial.number)) return TrialOutcome::Go;
      place(trial.offset);
      // Offsets only grow on a side, so the first one at which the words cannot be laid out or
      // stand too close together ends that side.
      if (!BuildsApart(eng, ilab, ipos)) return TrialOutcome::StopSide;
      PartAngleTable(eng, part, ilab, ipos);
      const BendFit fit = window.Classify(eng);
      // Noted for the whole round, since a single trial above the window is reason enough to widen
      // it.
      tooBent = tooBent || fit == BendFit::Above;
      // Trials outside the window are not recorded, so a later round with a wider window can still
      // score them.
      if (fit != BendFit::Inside) return TrialOutcome::Go;

      const PartCost cost = best.Score(ilab, ipos, pieces);
      if (weighing.IsFree(cost)) return TrialOutcome::EndSearch;
      best.Consider(cost, trial.offset);
      tried.Record(trial.number);
      return TrialOutcome::Go;
    });
    // A free trial stays where it is, laid out by its scoring.
    if (end.ended) return;
    // A better trial found in this window does not prevent widening, because a sharper bend may
    // still give a free place.
    if (tooBent && window.Widen()) continue;

    place(best.offset());
    // Closing the hold first lets the final build run with g_holdWordMeasure switched off.
    hold.Close();
    BuildPlaced(eng, ilab, ipos);
    return;
  }
}

namespace {

/// What one round of the search along the line has found.
struct AlongLineRound {
  bool tooBent = false;
  int firstFree[2] = {0, 0};  // By side: the step of the first free trial, 0 for none yet.
  double keptOffset = 0.0;    // The offset of the free trial that ended the search.
  // Set only when a covered trial showed where the free stretch ends. A stretch that lasts until
  // its side stops is handled by OffsetAfterSearch.
  std::optional<double> freeRunMiddle;
};

/// The search for a place along its line of a whole street label: what stays the same over its rounds.
struct AlongLineSearch {
  Eng& eng;
  const Weighing& weighing;
  int ilab;
  int ipos;
  int numWords;
  const std::optional<LabelSlice>& slice;
  double step;
  // Moves on to sharper bends between rounds, while the trials recorded in `tried` stay valid.
  BendWindow window;
  BestTrial& best;
  TriedSteps tried;

  /// Shifts all words by `offset` and builds the label there.
  void FinishAt(double offset, WordMeasureHold& hold, bool& changed) {
    // Counting from the baseline makes it unimportant where the last trial left the words.
    ShiftPartDists(eng, ilab, ipos, 1, numWords, offset, ShiftStart::Baseline);
    hold.Close();
    BuildPlaced(eng, ilab, ipos);
    // The flag is only ever set here, so a change noted earlier by the caller survives.
    if (offset != 0.0) changed = true;
  }

  /// The middle of a free stretch that ran from `firstFree` steps to `lastFree` steps on one side.
  double FreeMiddle(SearchSide side, int firstFree, int lastFree) const {
    // With steps of 2, a stretch from step 3 to step 6 has its middle at (3 + 6) * 2 / 2 = 9,
    // between the trials at 8 and 10; on side A that becomes -9.
    const double middle = (firstFree + lastFree) * step / 2.0;
    return side == SearchSide::A ? -middle : middle;
  }

  /// Moves the label by one trial's offset and weighs it there. A label aligned by its offset goes on past its first
  /// free trial on a side, to find where that free stretch ends.
  TrialOutcome Try(AlongLineRound& round, const SideTrial& trial) {
    if (tried.Has(trial.number)) return TrialOutcome::Go;
    ShiftPartDists(eng, ilab, ipos, 1, numWords, trial.offset, ShiftStart::Baseline);
    // The slice is tested first, which spares the build for a label that has left its share of the
    // line.
    if (!IsWithinSlice(eng, ilab, ipos, slice) || !BuildsApart(eng, ilab, ipos)) return TrialOutcome::StopSide;
    PartAngleTable(eng, 0, ilab, ipos);
    const BendFit fit = window.Classify(eng);
    round.tooBent = round.tooBent || fit == BendFit::Above;
    if (fit != BendFit::Inside) return TrialOutcome::Go;

    const PartCost cost = best.Score(ilab, ipos, {});
    const bool free = weighing.IsFree(cost);
    // Ends the search at the first free trial, which needs no comparison with the best.
    if (!weighing.offsetAligned && free) {
      round.keptOffset = trial.offset;
      return TrialOutcome::EndSearch;
    }
    best.Consider(cost, trial.offset);
    if (weighing.offsetAligned) {
      int& mark = round.firstFree[static_cast<int>(trial.side)];
      if (free && mark == 0) {
        mark = trial.step;
        tried.Record(trial.number);
        // Once one side has a free stretch, the other is given up and only this one is followed to
        // its end.
        return TrialOutcome::StopOtherSide;
      }
      if (!free && mark != 0) {
        // This trial is covered, so the stretch is taken to end one step earlier: free from step 3
        // and covered at step 7 gives the middle of 3 to 6.
        round.freeRunMiddle = FreeMiddle(trial.side, mark, trial.step - 1);
        return TrialOutcome::EndSearch;
      }
    }
    tried.Record(trial.number);
    return TrialOutcome::Go;
  }

  /// Where a round that no trial ended leaves the label: in the middle of a free stretch that reached the end of its
  /// side, or else at the best trial.
  double OffsetAfterSearch(const AlongLineRound& round, const SearchEnd& end) const {
    const int freeA = round.firstFree[static_cast<int>(SearchSide::A)];
    const int freeB = round.firstFree[static_cast<int>(SearchSide::B)];
    // The late passes centre only a free stretch towards the line's end.
    if (!weighing.conflicts && freeA != 0) return FreeMiddle(SearchSide::A, freeA, end.lastStep[0]);
    if (freeB != 0) return FreeMiddle(SearchSide::B, freeB, end.lastStep[1]);
    // Stays 0 when no trial was better, which puts the label back at its baseline.
    return best.offset();
  }
};

}  // namespace

// Takes the weighing by value because offsetAligned is worked out anew for this label and must not
// reach the caller's copy.
void ShiftLabelAlongLine(Eng& eng, Weighing weighing, int ilab, int ipos, bool& changed) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  weighing.offsetAligned = iprm_rb_lab_alg_off(eng, ilab) && position.splId == c_unsplit && position.layout->ovrId == 0;
  // Has to follow the line above, since offsetAligned selects the scoring mode and cut-off.
  const PartCost start = StartCost(eng, weighing, ilab, ipos, {});
  if (weighing.IsFree(start)) return;

  const int numWords = position.layout->numWords;
  const PathFill fill = LabelPathFreeLength(eng, ilab, ipos);
  BestTrial best(eng, weighing, start, fill.freeLength);
  SetStackedLineDirections(eng, ilab, ipos);
  const std::optional<LabelSlice> slice = RepeatedLabelSlice(eng, LabelFeatureIndex(eng, ilab), ilab);
  const double step = StepAlongLine(eng, PartShiftStep(eng) * FillRatioMultiplier(fill.ratio));
  PartAngleTable(eng, 0, ilab, ipos);
  AlongLineSearch search{.eng = eng,
                         .weighing = weighing,
                         .ilab = ilab,
                         .ipos = ipos,
                         .numWords = numWords,
                         .slice = slice,
                         .step = step,
                         .window = BendWindow(eng.partAngles().g_maxBendAngle),
                         .best = best,
                         .tried = {}};
  const double reach = SearchReach(eng, ilab, ipos);
  // The late passes take turns between the sides; generation searches one side first.
  const SideTrialOrder order = weighing.conflicts ? SideTrialOrder::Alternating : SideTrialOrder::OneAfterOther;

  for (;;) {
    WordMeasureHold hold(eng, ilab, ipos);
    // The marks of free stretches start afresh with each round, unlike the best trial and the
    // recorded trials.
    AlongLineRound round;
    const SearchEnd end =
        SearchBothSides(order, step, reach, [&](const SideTrial& trial) { return search.Try(round, trial); });

    if (end.ended) {
      // A free stretch with a known end has its middle at an offset that may not have been tried,
      // so the label must be moved and built there.
      if (round.freeRunMiddle) {
        search.FinishAt(*round.freeRunMiddle, hold, changed);
      } else {
        // The free trial stays where it is, laid out by its scoring.
        hold.Close();
        if (round.keptOffset != 0.0) changed = true;
      }
      return;
    }
    // Reached only when no trial ended the round. If the window cannot widen any further, the
    // result of the rounds so far stands.
    if (round.tooBent && search.window.Widen()) continue;

    search.FinishAt(search.OffsetAfterSearch(round, end), hold, changed);
    return;
  }
}

}  // namespace pondra
