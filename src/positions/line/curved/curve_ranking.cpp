#include "positions/line/curved/curve_ranking.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/records/layout_state.h"
#include "engine/store/position_accessors.h"
#include "layout/path/curve_fit_state.h"
#include "layout/path/path_text.h"
#include "positions/line/curved/shape_score.h"
#include "support/numeric.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

// The scores of a stretch that bulges too far.
constexpr int32_t c_poorCurve = 65531;
constexpr int32_t c_worstCurve = 65535;

// The bulges that are borne, in percent of the chord: towards the text, to both sides, and away from the text.
constexpr int c_maxBulgeTowards = 50;
constexpr int c_maxBulgeBothWays = 25;
constexpr int c_maxBulgeAway = 10;
constexpr int c_maxPoorBulgeAway = 20;

/// A bulge towards the text prevails when it is more than so many times the one away from it.
constexpr int c_prevailingRatio = 2;

constexpr int32_t c_bulgeBothWaysScore = 50;
constexpr int32_t c_bulgeAwayScore = 100;

/// The area between the curve and the line counts in thousandths of the text's.
constexpr int c_misfitScale = 1000;
constexpr int32_t c_misfitWeight = 10;

constexpr double c_sharpTurnDegrees = 22.5;
constexpr int32_t c_sharpTurnScore = 10;

/// Positions with scores up to `upTo` get rising ranks, up to `worstRank`.
struct RankBand {
  int32_t upTo;
  int32_t worstRank;
};
constexpr std::array<RankBand, 3> c_rankBands = {{{25000, 100}, {50000, 200}, {c_poorCurve - 1, 250}}};
constexpr int32_t c_rankOfPoorCurve = 251;

/// The share that `part` has of `whole`, rounded down, on a scale from 0 to `scale`.
int CappedShare(double part, double whole, int scale) {
  return part >= whole ? scale : TruncateToInt(scale * part / whole);
}

int BulgePercent(double excursion, double chordLength) {
  return excursion == 0.0 ? 0 : CappedShare(std::abs(excursion), chordLength, 100);
}

/// How far the curve is from the line, and how sharply the characters turn on it.
int32_t RoughnessScore(const Eng& eng, int ilab) {
  const CurveFit& fit = eng.curveFit();
  const double textArea = GetLabelDimY1(eng, ilab) * LabelDim(eng, ilab, DimX::TextWidth);
  const int misfit = CappedShare(std::abs(fit.g_fitCurveArea - fit.g_lineChordArea), textArea, c_misfitScale);

  const double turn = eng.layout().g_maxCharTurn;
  const int32_t turnScore =
      turn >= c_sharpTurnDegrees ? c_sharpTurnScore : TruncateToInt(turn * (c_sharpTurnScore / c_sharpTurnDegrees));
  return turnScore + c_misfitWeight * misfit;
}

int32_t CurveFitScore(const Eng& eng, int ilab) {
  const CurveFit& fit = eng.curveFit();
  if (fit.g_fitSideExcursion == 0.0 && fit.g_fitOtherExcursion == 0.0) return 0;

  const int towards = BulgePercent(fit.g_fitSideExcursion, fit.g_fitChordLength);
  const int away = BulgePercent(fit.g_fitOtherExcursion, fit.g_fitChordLength);
  const int32_t roughness = RoughnessScore(eng, ilab);
  if (towards <= c_prevailingRatio * away) {
    if (away <= c_maxBulgeAway) return roughness + c_bulgeAwayScore;
    return away <= c_maxPoorBulgeAway ? c_poorCurve : c_worstCurve;
  }
  if (away == 0) return towards <= c_maxBulgeTowards ? roughness : c_poorCurve;
  return towards <= c_maxBulgeBothWays ? roughness + c_bulgeBothWaysScore : c_poorCurve;
}

int32_t StoreCurveScore(Eng& eng, int ilab, int ipos, int32_t score) {
  return PositionAt(eng, ilab, ipos).fitCurve.Edit().offCrvGeomScore = score;
}

int32_t NextRank(int32_t previousRank, int32_t score) {
  if (score == 0) return 0;
  for (const RankBand& band : c_rankBands) {
    if (score <= band.upTo) return std::min(previousRank + 1, band.worstRank);
  }
  return score - c_poorCurve + c_rankOfPoorCurve;
}

}  // namespace

int32_t ScoreCurvedLinePosition(Eng& eng, int ilab, int ipos) {
  if (!IsRiverLineLabel(eng, ilab)) return ScoreCurveFitMeasures(eng, ilab, ipos);
  MeasureCharacterRunDeviation(eng, ilab, ipos);
  return StoreCurveScore(eng, ilab, ipos, PositionAt(eng, ilab, ipos).geomScore);
}

int32_t ScoreCurveFitMeasures(Eng& eng, int ilab, int ipos) {
  return StoreCurveScore(eng, ilab, ipos, CurveFitScore(eng, ilab));
}

void RankPositionsBySortedScore(Eng& eng, int ilab) {
  const std::span<TrialPositionHandle> positions = LabelObject(eng, ilab).Positions();
  if (positions.size() < 2) return;

  const auto curveScore = [](const TrialPositionHandle& position) { return position->fitCurve->offCrvGeomScore; };
  std::ranges::stable_sort(positions, {}, curveScore);
  int32_t rank = 0;
  for (const TrialPositionHandle& position : positions) {
    rank = NextRank(rank, curveScore(position));
    position->geomScore = rank;
  }
}

}  // namespace pondra
