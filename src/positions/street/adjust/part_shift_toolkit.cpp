/*
 * Supplies the parts from which the searches along a street line are built: step sizes, reach,
 * bend windows, gain thresholds, trial builds and scoring. Several classes change engine switches
 * and put them back, so their lifetimes must nest around the trials that rely on them.
 * AdjusterFrame encloses a whole adjustment, WordMeasureHold a round of trials, and
 * TrialLayoutCheck a single build. Limits and steps are worked out from the working paths, which
 * must be in place beforehand.
 */
#include "positions/street/adjust/part_shift_toolkit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/records/layout_state.h"
#include "engine/records/part_adjustment_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/work_record_state.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "geometry/path/polyline_measures.h"
#include "layout/label_geometry.h"
#include "layout/offset_paths.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/word_measures.h"
#include "positions/common/part_distances.h"
#include "positions/street/street_positions.h"
#include "positions/street/words/word_distances.h"
#include "raster/cost/score_state.h"
#include "raster/features/cached_scores.h"
#include "raster/raster_window.h"
#include "support/numeric.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/fitting/label_predicates.h"

namespace pondra {
namespace {

/// A repeated label may reach this share of the path beyond either end.
constexpr double c_sliceEndAllowance = 0.01;

/// The moves, as shares of the free length, up to which a gain of 10, 25 and 50 percent is enough.
struct ThresholdBand {
  double moveShare;
  double costShare;
};
// ImprovementThreshold takes the first band that fits, so the shares of the move must rise from
// entry to entry.
constexpr ThresholdBand c_thresholdBands[] = {{0.1, 0.9}, {0.25, 0.75}, {0.5, 0.5}};

/// The fill ratios up to which the step of a search is multiplied by a factor; above the last, by 0.25.
struct FillBand {
  double ratio;
  double multiplier;
};
constexpr FillBand c_fillBands[] = {{0.5, 2.0}, {0.9, 1.0}, {0.95, 0.5}};
constexpr double c_fullPathMultiplier = 0.25;

}  // namespace

// With a width unit of 2, cells of 3 by 4 and rqlt_prt at 0.5, the unit is 3 and the step 1.5, or
// 0.75 in half steps.
double PartShiftStep(const Eng& eng) {
  const RasterWindow& window = eng.rasterWindow();
  const double unit = std::max(eng.currentLabel().block.widthUnit, std::min(window.cellWidth, window.cellHeight));
  const double step = unit * eng.quality().rqlt_prt;
  return eng.partAdjustment().g_partAdjustMode == PartAdjustMode::FullSteps ? step : 0.5 * step;
}

// Upper bounds are inclusive: a ratio of 0.9 gives 1.0, 0.92 gives 0.5 and 0.96 gives 0.25.
double FillRatioMultiplier(double ratio) {
  for (const FillBand& band : c_fillBands) {
    if (ratio <= band.ratio) return band.multiplier;
  }
  return c_fullPathMultiplier;
}

// Clears the failure flag so that Failed reports only on builds made during this object's
// lifetime. The earlier values are put back at the end, and a failure noted before is not lost.
TrialLayoutCheck::TrialLayoutCheck(Eng& eng)
    : m_eng(eng),
      m_wasRecording(eng.layout().g_recordGeometryFailure),
      m_earlierFailure(eng.layout().g_geometryFailed) {
  eng.layout().g_recordGeometryFailure = true;
  eng.layout().g_geometryFailed = false;
}

TrialLayoutCheck::~TrialLayoutCheck() {
  m_eng.layout().g_recordGeometryFailure = m_wasRecording;
  m_eng.layout().g_geometryFailed = m_earlierFailure;
}

bool TrialLayoutCheck::Failed() const { return m_eng.layout().g_geometryFailed; }

bool TryBuild(Eng& eng, int ilab, int ipos) {
  const TrialLayoutCheck check(eng);
  BuildPlaced(eng, ilab, ipos);
  // The result is read before `check` goes out of scope, as its destructor overwrites the flag.
  return !check.Failed();
}

bool BuildsApart(Eng& eng, int ilab, int ipos) {
  // Separation is tested on the layout just built, so it is skipped when the build failed.
  return TryBuild(eng, ilab, ipos) && PartsSeparatedEnough(eng, ilab, ipos);
}

void BuildPlaced(Eng& eng, int ilab, int ipos) { BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos); }

void CommitBaseline(Eng& eng, int ilab, int ipos) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  SavePartDist1(position);
  SavePartDist2(position);
}

// ShiftPartsInTurn compares two of these notes to tell whether a word has moved. Entries start at
// index 1, and words past c_maxAdjustedParts are not noted.
BaseDistances NoteBaseDistances(const Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  BaseDistances noted;
  noted.count = std::clamp<int>(position.layout->numWords, 0, c_maxAdjustedParts);
  for (int part = 1; part <= noted.count; ++part) noted.values[part] = GetPartBaseDist(position, part);
  return noted;
}

WordMeasureHold::WordMeasureHold(Eng& eng, int ilab, int ipos) : m_eng(eng), m_ilab(ilab) {
  // The words are measured before the hold is switched on.
  MeasureLabelWords(eng, ilab, ipos);
  LabelWorkRecord& record = eng.workRecord();
  record.g_holdWordMeasure = true;
  record.g_heldWordMeasureCount = 0;
  SetLabelTextForPosition(eng, ilab, ipos);
}

void WordMeasureHold::Close() {
  // May be called more than once; without this test a second call would reset the label text and
  // the current label again.
  if (!m_open) return;
  m_open = false;
  m_eng.workRecord().g_holdWordMeasure = false;
  if (m_ilab >= 1) ResetLabelText(m_eng, m_ilab);
  m_eng.currentLabel().m_currentLabel = 0;
}

// ShiftPartsInTurn keeps one of these alive while it moves the inner words, and it is gone before
// the base distances are compared at the end.
FreshBaseline::FreshBaseline(Eng& eng, int ilab, int ipos) : m_eng(eng), m_ilab(ilab), m_ipos(ipos) {
  SavePartDist3Row(eng, ilab, ipos);
  SavePartDist4Row(eng, ilab, ipos);
  CommitBaseline(eng, ilab, ipos);
}

FreshBaseline::~FreshBaseline() {
  RestorePartDist3Row(m_eng, m_ilab, m_ipos);
  RestorePartDist4Row(m_eng, m_ilab, m_ipos);
}

// Starts at the bend the words already have, so the first round accepts trials bent no more than
// that, or than one window step if that is larger.
BendWindow::BendWindow(double measuredBend) : m_high(std::max(measuredBend, c_bendWindowStep)) {}

BendFit BendWindow::Classify(const Eng& eng) const {
  const double bend = eng.partAngles().g_maxBendAngle;
  if (bend > m_high) return BendFit::Above;
  // The lower bound is exclusive and the upper one inclusive, so a bend equal to the old upper
  // bound counts as Below after widening and no bend belongs to two windows.
  return bend > m_low ? BendFit::Inside : BendFit::Below;
}

bool BendWindow::Widen() {
  // With a window step of 5 and a limit of 20, an upper bound of 12 widens to 17 and then stays,
  // since 22 would pass the limit.
  if (m_high + c_bendWindowStep > c_maxBendWindow) return false;
  m_low = m_high;
  m_high += c_bendWindowStep;
  return true;
}

// For a start cost of 40 and a free length of 200, an offset of -30 lies past 20 but within 50, so
// the cost must be at most 0.75 * 40 = 30. Moves beyond half the free length need a cost of 0.
int32_t ImprovementThreshold(const Eng& eng, int32_t startCost, double offset, double freeLength) {
  if (eng.quality().lqlt_prt_2) return startCost;
  for (const ThresholdBand& band : c_thresholdBands) {
    if (std::abs(offset) <= band.moveShare * freeLength) return RoundHalfAway(band.costShare * startCost);
  }
  return 0;
}

std::optional<LabelSlice> RepeatedLabelSlice(Eng& eng, int iftr, int ilab) {
  const bool repeated = GetFeatureLabelRepeatCount(eng, iftr) > 1;
  // The switch is set for both outcomes, so a call for an unrepeated feature also clears what an
  // earlier one left.
  eng.streetPass().g_repeatedFeature = repeated;
  if (!repeated) return std::nullopt;

  const double length = PolylineLength(WorkingPath(eng, 0));
  // At least 1, as the count divides the length below.
  const int numLabels = std::max(1, FeatureLabelCount(eng, iftr));
  const int index = GetLabelIndexInFeature(eng, ilab);
  const double share = length / numLabels;
  // On a path of 300 with three labels, the slices are -3 to 100, 100 to 200 and 200 to 303.
  if (index <= 1) return LabelSlice{-c_sliceEndAllowance * length, share};
  if (index < numLabels) return LabelSlice{(index - 1) * share, index * share};
  return LabelSlice{(index - 1) * share, (1.0 + c_sliceEndAllowance) * length};
}

bool IsWithinSlice(Eng& eng, int ilab, int ipos, const std::optional<LabelSlice>& slice) {
  return !slice || PartsWithinSlice(eng, ilab, ipos, slice->low, slice->high);
}

// Bounds a search whose trials do not stop by themselves. Lengths of 100, 120 and 90 with 10 free
// at the start and -5 at the finish give 130, since negative room is not subtracted.
double SearchReach(const Eng& eng, int ilab, int ipos) {
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  const double pathLength =
      std::max({eng.workingPaths().workingLabel.g_workPathLength, PolylineLength(WorkingPath(eng, 0)),
                PolylineLength(WorkingPath(eng, c_basePathSlot))});
  return pathLength + std::max(0.0, double{layout.freeStart}) + std::max(0.0, double{layout.freeFinish});
}

double StepAlongLine(const Eng& eng, double step) {
  const Shortcuts shortcuts = RunShortcuts(eng);
  const double largest = std::max(LargestCoordinateSize(WorkingPath(eng, 0), shortcuts),
                                  LargestCoordinateSize(WorkingPath(eng, c_basePathSlot), shortcuts));
  // The gap between the largest coordinate and the next double. Near 1e16 it is 2, so a step of
  // 0.5 would vanish in rounding; it becomes 0, with which the searches make no trial.
  const double spacing = std::nextafter(largest, std::numeric_limits<double>::infinity()) - largest;
  return step < spacing ? 0.0 : step;
}

AdjusterFrame::AdjusterFrame(Eng& eng, int ilab, int ipos) : m_eng(eng), m_ilab(ilab), m_ipos(ipos) {
  eng.partAdjustment().g_partAdjustActive = true;
  PrepareOffsetPaths(eng, ilab, LabelFeatureIndex(eng, ilab));
  ClassifyPositionParts(eng, ilab, ipos);
  bool& caching = eng.scoreState().g_partModeScoreCaching;
  m_wasCaching = caching;
  // Switched off during the trials, with the old setting kept for the way out.
  caching = false;
}

// Covers leaving without Exit: the switches are restored, but nothing is committed or rebuilt.
AdjusterFrame::~AdjusterFrame() {
  if (m_open) RestoreSwitches();
}

void AdjusterFrame::RestoreSwitches() {
  m_open = false;
  m_eng.scoreState().g_partModeScoreCaching = m_wasCaching;
  m_eng.partAdjustment().g_partAdjustActive = false;
}

// Without a move the cached scores still fit the words and are kept. If caching was off on entry,
// it stays off and no score is dropped.
void AdjusterFrame::Exit(Commit commit, bool moved) {
  if (commit == Commit::Yes) CommitBaseline(m_eng, m_ilab, m_ipos);
  if (m_wasCaching) {
    m_eng.scoreState().g_partModeScoreCaching = true;
    if (moved) {
      InvalidatePartModeScore(m_eng, m_ilab, m_ipos, c_plainFootprint);
      if (ArePositionScoresCached(m_eng, m_ilab, m_ipos)) {
        InvalidatePartModeScore(m_eng, m_ilab, m_ipos, c_expandedFootprint);
      }
    }
  }
  // Built before the switches are restored, so g_partAdjustActive is still set during this build.
  BuildPlaced(m_eng, m_ilab, m_ipos);
  RestoreSwitches();
}

PositionCost ScoreParts(Eng& eng, int ilab, int ipos, ScoreMode mode, int32_t cutoff, PieceRange pieces, int variant) {
  return RasterScoreTrialPosition(eng, ilab, ipos,
                                  {.mode = mode, .cutoff = cutoff, .variant = variant, .pieces = pieces});
}

}  // namespace pondra
