#include "positions/line/straight/chord_balance.h"

#include <algorithm>

#include "engine/records/work_record_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_queries.h"
#include "geometry/angle.h"
#include "layout/path/path_points.h"
#include "positions/line/line_candidate.h"
#include "positions/line/straight/shift_search.h"
#include "positions/line/straight/straight_sweep.h"
#include "positions/path/chord_deviation.h"
#include "support/numeric.h"
#include "text/measure/alignment.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

// On the scale of `Bulge`.
constexpr double c_balancedBulge = 50.0;  ///< On either side, and what moving by the text's height makes up for.
constexpr double c_maxBulgeSum = 100.0;   ///< Of both sides.
constexpr double c_bulgePerBlockedStep = 20.0;
constexpr double c_heightsPerBulge = 0.02;
constexpr double c_scorePerBulge = 0.05;

constexpr int32_t c_tooBentScore = 15;
constexpr int32_t c_scorePerStep = 5;
constexpr int32_t c_maxBulgeScore = 4;

/// How far a label may be shifted, as a share of its height.
constexpr double c_shiftReach = 0.8;

/// How far the line reaches above and below the text's middle, and the steps by which the text has been moved.
struct Balance {
  double above = 0.0;
  double below = 0.0;
  int steps = 0;

  void NoteMoveUp(double bulge) {
    above -= bulge;
    below += bulge;
  }

  int32_t Score() const {
    return c_scorePerStep * steps + std::min(TruncateToInt(c_scorePerBulge * std::max(above, below)), c_maxBulgeScore);
  }
};

/// The side of the chord that the top of the text faces. Text across the line faces neither, and goes by the map.
int SideAboveText(const Eng& eng, int ilab, Point2D up) {
  if (iprm_rb_lab_alg_prp(eng, ilab)) return c_onLine;
  return Cross(ChordUnitVector(eng).direction, up) >= 0.0 ? c_leftOfLine : c_rightOfLine;
}

bool IsTooBent(const ChordDeviation& deviation) {
  return deviation.labelSide.ofWidth + deviation.otherSide.ofWidth > c_maxBulgeSum ||
         deviation.labelSide.ofHeight + deviation.otherSide.ofHeight > c_maxBulgeSum;
}

/// Negative when it is below the text.
double ExcessBulge(const Balance& balance) {
  if (balance.above > c_balancedBulge) return balance.above - c_balancedBulge;
  return balance.below > c_balancedBulge ? c_balancedBulge - balance.below : 0.0;
}

/// Looks for a place free of other features at which the line is still balanced.
void ShiftClearOfFeatures(Eng& eng, int ilab, int ipos, const ShiftSteps& steps, double height, Balance& balance) {
  const double bulgePerStep = steps.length / height * c_balancedBulge;
  const ShiftLimits limits{(c_balancedBulge - balance.below) / bulgePerStep,
                           (c_balancedBulge - balance.above) / bulgePerStep};
  const FoundShift shift = ShiftToFreePlace(eng, ilab, ipos, steps, limits);
  if (shift.isFree && shift.steps == 0) return;
  balance.NoteMoveUp(shift.steps * (shift.isFree ? bulgePerStep : c_bulgePerBlockedStep));
  balance.steps = shift.ChargedSteps();
}

int32_t BalanceOnBends(Eng& eng, int ilab, int splitNumber, LineCandidate& candidate) {
  TrialPosition& position = candidate.position();
  const Point2D up = RotateVector({0.0, 1.0}, ToRadians(position.angle));
  const ChordDeviation deviation = MeasureChordDeviation(eng, ilab, SideAboveText(eng, ilab, up));
  if (IsTooBent(deviation)) return c_tooBentScore;

  const double height = eng.workRecord().WholeHeight(splitNumber);
  Balance balance{deviation.labelSide.ofHeight, deviation.otherSide.ofHeight};
  const double excess = ExcessBulge(balance);
  position.cnt += (height * excess * c_heightsPerBulge) * up;
  candidate.ForgetLayout();
  balance.NoteMoveUp(excess);
  balance.steps = TruncateToInt(std::abs(excess) * c_scorePerBulge);

  const ShiftSteps steps =
      ShiftSteps::Over(c_shiftReach * height, rprm_rb_lab_shf_vrt_max(eng, ilab), eng.quality().iqlt_lin_3, up);
  if (steps.length != 0.0) ShiftClearOfFeatures(eng, ilab, candidate.ipos(), steps, height, balance);
  return balance.Score();
}

}  // namespace

void BalanceChordPosition(Eng& eng, int ilab, ChordMethod method, int splitNumber, LineCandidate& candidate) {
  const bool cannotImprove = method == ChordMethod::OnLine && FeaturePointCount(eng, LabelFeatureIndex(eng, ilab)) == 2;
  const bool balances = eng.quality().lqlt_lin_1 && !cannotImprove;
  candidate.position().geomScore = balances ? BalanceOnBends(eng, ilab, splitNumber, candidate) : 0;
}

}  // namespace pondra
