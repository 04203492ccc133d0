#include "placement/contour/ladder/ladder_search.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/labels/label_status.h"
#include "engine/records/generation_state.h"
#include "engine/run/callbacks.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "placement/contour/contour_dumps.h"
#include "placement/contour/contour_layout_memo.h"
#include "placement/contour/contour_lines.h"
#include "placement/contour/ladder/ladder_positions.h"
#include "placement/contour/uphill_orientation.h"
#include "raster/labels/label_raster.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int c_anyDirection = 4;
constexpr double c_wideningDegrees = 15.0;
constexpr double c_halfWindowDegrees = 45.0;
constexpr std::array c_passDirections{270.0, 90.0, 180.0, 0.0};

constexpr double c_toleranceLimit = 45.0;  ///< The search gives up before it has tried this.

// The least gap between two labels of a contour, in percent.
constexpr double c_labelGap = 12.5;
constexpr double c_widenedLabelGap = 6.25;

/// A small top needs fewer places tried around it.
double LadderSearchStepFactor(const Eng& eng, const Slope& slope) {
  const int first = FirstContourLabel(eng, slope.Contour(0));
  if (first == 0 || !IsClosedFeature(eng, slope.Contour(0))) return 1.0;
  const double length = FeatureLength(eng, slope.Contour(0));
  const double wordSpacing = Lab_FontWordSpacing(eng, first);
  if (length < 10.0 * wordSpacing) return 5.0;
  if (length < 15.0 * wordSpacing) return 2.5;
  return length < 20.0 * wordSpacing ? 2.0 : 1.0;
}

class LadderSearch {
 public:
  LadderSearch(Eng& eng, const Slope& slope, int pass, int numLadders)
      : m_eng(eng),
        m_slope(slope),
        m_pass(pass),
        m_numLadders(numLadders),
        m_tails(FindSharedSlopeTails(eng, slope)),
        m_inner(ContourPolyline(eng, slope.Contour(0))),
        m_outer(ContourPolyline(eng, slope.Contour(slope.Last()))) {}

  void Run() {
    FindBest();
    if (m_best) {
      PlaceBest();
    } else {
      DeleteSlopeLabels(m_eng, m_slope, EDelLabReason::ContourNoOptimumLadderFound);
    }
  }

 private:
  /// The tolerance is raised only while the window is at its narrowest.
  void FindBest() {
    const double step = m_eng.quality().rqlt_ldr_2;
    for (m_tolerance = step; m_tolerance < c_toleranceLimit; m_tolerance += step) {
      Scan();
      if (m_best) return;
    }
    m_tolerance = step;
    while (!m_best && m_widening < c_anyDirection) {
      ++m_widening;
      Scan();
    }
  }

  void Scan() {
    const double xstep = m_eng.quality().rqlt_ldr_1;
    const double ystep = xstep * LadderSearchStepFactor(m_eng, m_slope);
    LadderSearchWindow window;
    ResetLadderSearchWindow(window);
    do {
      if (!TryCandidate({window.y, window.x})) continue;

      const LadderEvaluation& evaluation = m_tried.evaluation;
      if (!evaluation.failed && (!m_best || evaluation.ladderScore < m_best->evaluation.ladderScore)) m_best = m_tried;
      ResetSlopeLabels(m_eng, m_slope);
      DeleteSlopeLabels(m_eng, m_slope, EDelLabReason::ContourReInitialisationOnDiscardingLadder);
      if (m_best && m_best->evaluation.ladderScore == 0) return;
    } while (AdvanceLadderSearch(window, xstep, ystep));
  }

  void PlaceBest() {
    m_widening = c_anyDirection;
    m_failsUpToLevel.clear();
    m_settledFailures.clear();
    const Ladder optimum = BuildLadder(m_best->place);
    TryCandidate(m_best->place);
    if (m_eng.quality().lqlt_ldr) {
      for (const auto [k, ilab] : ActiveRungs(m_eng, m_slope, m_tried.numLadderContours)) {
        OrientLadderLabelUphill(m_eng, m_slope, k, ilab, optimum);
      }
    }
    DumpLadder(m_eng, m_slope, m_pass, m_numLadders, m_tried);
  }

  Ladder BuildLadder(LadderPlace place) const {
    return {ContourPointAtPercent(m_eng, m_inner, place.pcntInn), ContourPointAtPercent(m_eng, m_outer, place.pcntOut)};
  }

  bool IsLadderWithinAngleLimits(const Ladder& ladder) const {
    return LadderAngleLimits(m_pass, m_widening).Holds(DirectionAngleDegrees(ladder.inner, ladder.outer));
  }

  /// True when the ladder gets as far as being scored. It is then left in `m_tried`, with its labels placed, unless it
  /// is a settled failure tried again.
  bool TryCandidate(LadderPlace place) {
    CheckHalt(m_eng);
    ForgetSettledFailuresOfChangedLabels();
    const uint64_t labelChanges = m_eng.generation().m_labelChanges;
    int& failsUpToLevel = m_failsUpToLevel[{TruncateToInt(place.pcntInn), TruncateToInt(place.pcntOut)}];
    const auto reject = [&](EDelLabReason code) {
      DeleteSlopeLabels(m_eng, m_slope, code);
      return false;
    };
    const auto rejectForGood = [&](EDelLabReason code) {
      failsUpToLevel = c_hopelessLevel;
      return reject(code);
    };

    const Ladder whole = BuildLadder(place);
    if (failsUpToLevel >= TruncateToInt(m_tolerance / m_eng.quality().rqlt_ldr_2) ||
        !IsLadderWithinAngleLimits(whole)) {
      return reject(EDelLabReason::ContourLadderNotWithinAngleLimits);
    }
    const double labelGap = m_widening == 0 ? c_labelGap : c_widenedLabelGap;
    if (const std::optional<LadderRecord> again = RepeatSettledFailure(place, whole, labelGap)) {
      m_tried = *again;
      return true;
    }
    if (!CheckLadderEndOnContour(m_eng, m_slope, 0, whole) &&
        !CheckLadderEndOnContour(m_eng, m_slope, m_slope.Last(), whole)) {
      return rejectForGood(EDelLabReason::ContourLadderIntersectionError2);
    }

    Ladder ladder = whole;
    const int count = ClipLadderToSlope(m_eng, m_slope, m_tails, ladder);
    if (count < 2) return rejectForGood(EDelLabReason::ContourLadderIntersectionError2);
    DeleteSlopeLabelsFrom(m_eng, m_slope, count, EDelLabReason::ContourLadderIntersectsOtherSlope2);

    if (GenerateLadderLabelPositions(m_eng, m_slope, count, ladder, m_layouts) == 0) {
      failsUpToLevel = c_hopelessLevel;
      return false;
    }
    const std::vector<WrittenRung> written =
        ChooseLadderLabelPositions(m_eng, m_slope, count, m_layouts, m_rungChoices);
    if (IsLadderTooClose(m_eng, m_slope, count, labelGap)) {
      ResetSlopeLabels(m_eng, m_slope);
      return rejectForGood(EDelLabReason::ContourLadderTooClose);
    }

    m_tried = {place,       whole, LadderAngleLimits(m_pass, m_widening),
               m_tolerance, count, ScoreLadder(m_eng, m_slope, count, ladder, m_tolerance, written)};
    if (m_tried.evaluation.failsUpToLevel > 0) failsUpToLevel = m_tried.evaluation.failsUpToLevel;
    const bool labelsUnchanged = m_eng.generation().m_labelChanges == labelChanges;
    if (!IsPlainRun(m_eng) && labelsUnchanged && m_tried.evaluation.failed && m_tried.evaluation.failsUpToLevel == 0) {
      m_settledFailures[{place.pcntInn, place.pcntOut}] = {labelGap, m_tolerance, count, m_tried.evaluation};
    }
    return true;
  }

  /// A label that its fitting strategies have changed may be laid differently from then on.
  void ForgetSettledFailuresOfChangedLabels() {
    const uint64_t labelChanges = m_eng.generation().m_labelChanges;
    if (labelChanges == m_settledLabelChanges) return;
    m_settledFailures.clear();
    m_settledLabelChanges = labelChanges;
  }

  /// The record that another try of a settled failure would score, with its labels left deleted.
  std::optional<LadderRecord> RepeatSettledFailure(LadderPlace place, const Ladder& whole, double labelGap) const {
    const auto found = m_settledFailures.find({place.pcntInn, place.pcntOut});
    if (found == m_settledFailures.end()) return std::nullopt;
    const SettledFailure& failure = found->second;
    if (failure.labelGap != labelGap || m_tolerance < failure.tolerance) return std::nullopt;
    return LadderRecord{place,       whole,         LadderAngleLimits(m_pass, m_widening),
                        m_tolerance, failure.count, failure.evaluation};
  }

  Eng& m_eng;
  const Slope& m_slope;
  int m_pass;
  int m_numLadders;
  std::vector<SharedTail> m_tails;
  Polyline m_inner;
  Polyline m_outer;

  int m_widening = 0;
  double m_tolerance = 0.0;
  std::map<std::pair<int, int>, int> m_failsUpToLevel;  ///< By the whole percentages of a ladder's ends.

  /// A ladder that failed with too few labels left, none of them too far off square to it. Its labels do not depend
  /// on the tolerance, nor on anything else that changes while the search goes on, so a wider tolerance cannot mend
  /// it, and a try with the same gap between labels would lay and score them just as before. That holds while the
  /// fitting strategies, which some try might call on, change no label.
  struct SettledFailure {
    double labelGap = 0.0;
    double tolerance = 0.0;  ///< The one it failed at: a narrower one might strike out more labels.
    int count = 0;
    LadderEvaluation evaluation;
  };
  std::map<std::pair<double, double>, SettledFailure> m_settledFailures;  ///< By the exact place.
  uint64_t m_settledLabelChanges = 0;                                     ///< The run's count when those were recorded.
  ContourLayoutMemo m_layouts;
  RungChoices m_rungChoices;
  LadderRecord m_tried;
  std::optional<LadderRecord> m_best;
};

}  // namespace

AngleWindow LadderAngleLimits(int pass, int widening) {
  if (widening >= c_anyDirection) return {0.0, c_fullTurnDegrees};
  const double middle = c_passDirections[std::min(static_cast<size_t>(pass), c_passDirections.size()) - 1];
  const double half = c_halfWindowDegrees + widening * c_wideningDegrees;
  return {WrapDouble(middle - half, c_fullTurnDegrees), middle + half};
}

void ResetLadderSearchWindow(LadderSearchWindow& window) {
  window.xmin = window.x = window.y = 0.0;
  window.xmax = window.ymax = c_wholeContourPercent;
}

void SetLadderSearchPoint(LadderSearchWindow& window, double x, double y) {
  window.x = x;
  window.y = y;
}

bool AdvanceLadderSearch(LadderSearchWindow& window, double xstep, double ystep) {
  if (window.x <= window.xmax - xstep) {
    window.x += xstep;
  } else if (window.y <= window.ymax - ystep) {
    window.y += ystep;
    window.x = window.xmin;
  } else {
    return false;
  }
  return true;
}

bool IsLadderFound(const LadderPlace& best) { return best.pcntInn >= 0.0 && best.pcntOut >= 0.0; }

void AddSlopeContourLabels(Eng& eng, const Slope& slope) {
  for (const LadderPoint& point : slope.points) AddContourLabel(eng, point.m_ftrId);
}

void DeleteSlopeLabelsFrom(Eng& eng, const Slope& slope, int first, EDelLabReason code) {
  for (int k = first; k < slope.Size(); ++k) {
    if (const int ilab = LastContourLabel(eng, slope.Contour(k))) DiscardContourLabel(eng, ilab, code);
  }
}

void ResetSlopeLabels(Eng& eng, const Slope& slope) {
  // Nothing moves the placed labels between their being written and this, so their noted cells hold their footprints.
  // A plain run lays each out again to erase it.
  const bool plain = IsPlainRun(eng);
  std::vector<int> placed;
  for (const LadderPoint& point : slope.points) {
    const int ilab = LastContourLabel(eng, point.m_ftrId);
    if (!plain && ilab != 0 && IsContourLabelPlaced(eng, ilab)) placed.push_back(ilab);
  }
  ClearLabelsFromRasterByNotedCells(eng, placed, GetLabelRasterGeometryMode(eng));
  for (const LadderPoint& point : slope.points) {
    const int ilab = LastContourLabel(eng, point.m_ftrId);
    if (ilab == 0) continue;
    if (plain && IsContourLabelPlaced(eng, ilab)) {
      ClearLabelFromRaster(eng, ilab, ChosenPosition(eng, ilab), GetLabelRasterGeometryMode(eng));
    }
    LabelObject(eng, ilab).ClearTrialPositions();
    SetChosenPosition(eng, ilab, 0);
  }
}

void PlaceLadderOnSlope(Eng& eng, const Slope& slope, int pass, int numLadders) {
  AddSlopeContourLabels(eng, slope);
  LadderSearch(eng, slope, pass, numLadders).Run();
  DumpSlope(eng, slope);
}

}  // namespace pondra
