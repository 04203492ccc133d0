#include "placement/contour/ladder/ladder_score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "geometry/path/path.h"
#include "placement/contour/contour_lines.h"
#include "placement/contour/ladder/ladder_positions.h"
#include "raster/cost/position_cost.h"
#include "raster/labels/label_raster.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int32_t c_worstGeomScore = 100;
constexpr double c_leastLabelledPercent = 25.0;

/// The angles above which a ladder fails at the levels 2, 3 and 4.
constexpr std::array c_levelAngles{22.5, 33.75, 45.0};

/// Scores a placed label as if it were not there.
PositionCost CostInPlace(Eng& eng, int ilab, const ScoreRequest& request) {
  const int ipos = ChosenPosition(eng, ilab);
  Lab_RemoveFromRaster(eng, ilab, ipos, GetLabelRasterGeometryMode(eng), EraseRecord::Keep);
  const PositionCost cost = RasterScoreTrialPosition(eng, ilab, ipos, request);
  Lab_AddToRaster(eng, ilab, ipos, GetLabelRasterGeometryMode(eng));
  return cost;
}

/// Each of these asks for one sum only, so the scan reads one raster; a plain run scores in full.
bool CoversOtherLabelsInPlace(Eng& eng, int ilab) {
  if (IsPlainRun(eng)) return CostInPlace(eng, ilab, {}).labelSum > 0;
  return CostInPlace(eng, ilab, {.mode = ScoreMode::Labels, .cutoff = 0}).labelSum > 0;
}
int32_t FeatureSumInPlace(Eng& eng, int ilab) {
  if (IsPlainRun(eng)) return CostInPlace(eng, ilab, {}).featureSum;
  return CostInPlace(eng, ilab, {.mode = ScoreMode::Features}).featureSum;
}

bool IsWithinInterval(const Eng& eng, int ilab, int other) {
  const int gap = ContourRepeatInterval(eng, ilab) == 0.0 ? c_wholeContourPercent + 1
                                                          : TruncateToInt(ContourRepeatPercent(eng, ilab)) + 1;
  const int apart = std::abs(ContourLabelPercent(eng, ilab) - ContourLabelPercent(eng, other));
  return apart < gap || (IsClosedFeature(eng, LabelFeatureIndex(eng, ilab)) && c_wholeContourPercent - apart < gap);
}

/// How far a label is from standing square to its ladder, read in its own direction and in the opposite one.
struct Deviation {
  double forward;
  double backward;

  double Least() const { return std::min(forward, backward); }
};

class LadderScorer {
 public:
  LadderScorer(Eng& eng, const Slope& slope, int count, const Ladder& ladder, const std::vector<WrittenRung>& written)
      : m_eng(eng), m_slope(slope), m_count(count), m_ladder(ladder), m_written(written) {}

  LadderEvaluation Run(double tolerance) {
    DeleteOverlappingLadderLabels();
    DeleteTooCloseLadderLabels();
    if (m_result.numLadderLabelsDeletedOverlap + m_result.numLadderLabelsDeletedTooClose == m_count) {
      Fail(c_hopelessLevel);
    } else {
      DeleteSteepLadderLabels(tolerance);
    }
    if (!m_result.failed) CountLabels();
    if (!m_result.failed) AddUp();
    return m_result;
  }

 private:
  std::vector<Rung> Rungs() const { return ActiveRungs(m_eng, m_slope, m_count); }

  void Fail(int upToLevel) {
    m_result.failed = true;
    m_result.failsUpToLevel = upToLevel;
  }

  void Discard(int ilab, EDelLabReason code, int32_t& counter) {
    DiscardContourLabel(m_eng, ilab, code);
    ++counter;
  }

  Deviation DeviationOf(int ilab) const {
    const double square = DirectionAngleDegrees(m_ladder.outer, m_ladder.inner) - c_quarterTurnDegrees;
    const double angle = PositionAt(m_eng, ilab, ChosenPosition(m_eng, ilab)).angle;
    return {AngleBetween(square, angle), AngleBetween(square, angle + c_halfTurnDegrees)};
  }

  /// Each was clear of all labels in the raster when it was written; only the labels written after it can have come
  /// over it since.
  bool StaysClear(int ilab) const {
    if (IsPlainRun(m_eng)) return false;
    const auto found = std::ranges::find(m_written, ilab, &WrittenRung::ilab);
    return found != m_written.end() &&
           StaysClearOfLaterRungs(m_eng, m_written, static_cast<size_t>(found - m_written.begin()));
  }

  void DeleteOverlappingLadderLabels() {
    for (const auto [k, ilab] : Rungs()) {
      if (PositionAt(m_eng, ilab, ChosenPosition(m_eng, ilab)).geomScore > c_worstGeomScore) {
        Discard(ilab, EDelLabReason::ContourGeomScoreTooHigh, m_result.numLadderLabelsDeletedOverlap);
      } else if (!StaysClear(ilab) && CoversOtherLabelsInPlace(m_eng, ilab)) {
        Discard(ilab, EDelLabReason::ContourOverlap1, m_result.numLadderLabelsDeletedOverlap);
      }
    }
  }

  void DeleteTooCloseLadderLabels() {
    for (const Rung& rung : Rungs()) {
      const auto isNear = [&](int other) { return IsWithinInterval(m_eng, rung.ilab, other); };
      if (std::ranges::any_of(EarlierLabels(m_eng, rung.ilab), isNear)) {
        Discard(rung.ilab, EDelLabReason::ContourTooClose1, m_result.numLadderLabelsDeletedTooClose);
      }
    }
  }

  /// The last of them decides at which tolerance the ladder is tried again.
  void DeleteSteepLadderLabels(double tolerance) {
    for (const auto [k, ilab] : Rungs()) {
      const Deviation deviation = DeviationOf(ilab);
      if (deviation.Least() <= tolerance) continue;
      Discard(ilab,
              deviation.forward <= deviation.backward ? EDelLabReason::ContourAngleWithLadderTooGreat1
                                                      : EDelLabReason::ContourAngleWithLadderTooGreat2,
              m_result.numLadderLabelsDeletedAngleWithLadderTooGreat);
      const auto isExceeded = [&](double angle) { return deviation.Least() > angle; };
      Fail(1 + static_cast<int>(std::ranges::count_if(c_levelAngles, isExceeded)));
    }
  }

  void CountLabels() {
    for (int k = 0; k < m_count; ++k) {
      const int ilab = LastContourLabel(m_eng, m_slope.Contour(k));
      if (ilab != 0)
        ++(IsLabelActive(m_eng, ilab) ? m_result.numLadderLabelsNotDeleted : m_result.numLadderLabelsDeleted);
    }
    const int32_t kept = m_result.numLadderLabelsNotDeleted;
    m_result.failed = kept < 2 || 100.0 * kept / m_slope.Size() <= c_leastLabelledPercent;
  }

  int32_t CalcLadderFeatureRasterScore() {
    int32_t sum = 0;
    for (const auto [k, ilab] : Rungs()) {
      const FeatureRasterOutGuard contourOut(m_eng, m_slope.Contour(k), FeatureRasterMode::Erase);
      sum = SaturatingAdd(sum, FeatureSumInPlace(m_eng, ilab));
    }
    return sum;
  }

  /// How little of the last contour's diagonal the labels span. Nothing when the ladder misses a contour.
  std::optional<int32_t> CalcLadderGeomScore1() const {
    if (m_count <= 1) return 0;
    double span = 0.0;
    std::optional<Point2D> previous;
    for (const Rung& rung : Rungs()) {
      const std::optional<Point2D> crossing = LadderCrossing(m_eng, m_slope, rung.k, m_ladder);
      if (!crossing) return std::nullopt;
      if (previous) span += PointDistance(*previous, *crossing);
      previous = crossing;
    }
    const double diagonal = EnvelopeDiagonal(FeatureCoordArrays(m_eng, m_slope.Contour(m_slope.Last())).Envelope());
    return span >= diagonal ? 0 : c_worstGeomScore - TruncateToInt(span / diagonal * c_worstGeomScore);
  }

  /// The mean of the labels' deviations, over all the contours that the ladder labels.
  int32_t CalcLadderGeomScore2() const {
    double total = 0.0;
    for (const Rung& rung : Rungs()) total += DeviationOf(rung.ilab).Least();
    return CappedGeomScore(total / m_count);
  }

  /// The largest of the labels' deviations.
  int32_t CalcLadderGeomScore3() const {
    double largest = 0.0;
    for (const Rung& rung : Rungs()) largest = std::max(largest, DeviationOf(rung.ilab).Least());
    return CappedGeomScore(largest);
  }

  /// The same as the first: the weights of both are settings of their own.
  std::optional<int32_t> CalcLadderGeomScore4() const { return CalcLadderGeomScore1(); }

  static int32_t CappedGeomScore(double value) {
    return value >= c_worstGeomScore ? c_worstGeomScore : TruncateToInt(value);
  }

  /// Adds the parts up in their order, and stops at the first that cannot be worked out. The weights come from the
  /// application, so the sum saturates, and one that is no number fails the ladder.
  void AddUp() {
    const LadderWeights weights = WeightsOfSlope(m_eng, m_slope);
    double score = weights.base;
    m_result.ladderFeatureRasterScore = CalcLadderFeatureRasterScore();
    score += m_result.ladderFeatureRasterScore * weights.featureRaster;

    const std::optional<int32_t> first = CalcLadderGeomScore1();
    if (!first) return Fail(c_hopelessLevel);
    m_result.ladderGeomScores[0] = *first;
    score += *first * weights.geom[0];
    m_result.ladderGeomScores[1] = CalcLadderGeomScore2();
    score += m_result.ladderGeomScores[1] * weights.geom[1];
    m_result.ladderGeomScores[2] = CalcLadderGeomScore3();
    score += m_result.ladderGeomScores[2] * weights.geom[2];
    const std::optional<int32_t> fourth = CalcLadderGeomScore4();
    if (!fourth) return Fail(c_hopelessLevel);
    m_result.ladderGeomScores[3] = *fourth;
    score += *fourth * weights.geom[3];

    if (std::isnan(score)) return Fail(c_hopelessLevel);
    m_result.ladderScore = TruncateToInt(score);
  }

  Eng& m_eng;
  const Slope& m_slope;
  int m_count;
  Ladder m_ladder;
  const std::vector<WrittenRung>& m_written;
  LadderEvaluation m_result;
};

}  // namespace

LadderWeights WeightsOfSlope(const Eng& eng, const Slope& slope) {
  const ContourLabelSettings& settings = ContourSettingsOf(eng, FirstContourLabel(eng, slope.Contour(0)));
  return {settings.ladderScoreBase,
          settings.featureRasterScore,
          {settings.labelsDeletedScore, settings.ladderLengthScore, settings.totalLadderAngleScore,
           settings.maxLadderAngleScore}};
}

LadderEvaluation ScoreLadder(Eng& eng, const Slope& slope, int count, const Ladder& ladder, double tolerance,
                             const std::vector<WrittenRung>& written) {
  return LadderScorer(eng, slope, count, ladder, written).Run(tolerance);
}

}  // namespace pondra
