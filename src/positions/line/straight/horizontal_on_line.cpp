/*
 * Lays horizontal text over its line at percentages along it and grades the result by how the line
 * leaves the label's box. A pass copies the line once, then takes the trials of a straight sweep:
 * place, turn, reject at line ends, score, store bounds, keep. Scoring is not a mere reading,
 * because at the best quality it moves the label onto the middle of the crossing and, for the
 * shifted method, on to a free place. The angle rule at the end also serves text that stands
 * beside its line.
 */
#include "positions/line/straight/horizontal_on_line.h"

#include <cstdlib>
#include <optional>

#include "engine/paths/working_paths.h"
#include "engine/records/work_record_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_parameters.h"
#include "geometry/angle.h"
#include "geometry/path/polyline.h"
#include "layout/measures/label_size.h"
#include "layout/path/base_path.h"
#include "model/style/placement_properties.h"
#include "positions/line/line_candidate.h"
#include "positions/line/percent_placement.h"
#include "positions/line/straight/shift_search.h"
#include "positions/line/straight/side_offsets.h"
#include "positions/line/straight/straight_sweep.h"
#include "positions/path/line_exit.h"
#include "text/measure/alignment.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

// The scores of a label that its line does not cross from side to side.
constexpr int32_t c_cutsCornerScore = 10;
constexpr int32_t c_turnsBackScore = 12;
constexpr int32_t c_endsInsideScore = 15;

// Lower scores are better. This charge has no cap here: eight charged steps cost 16, more than the
// 15 of a label inside which the line ends.
constexpr int32_t c_scorePerShiftStep = 2;

// How far a label may be shifted, as a share of its size, and in how many times the quality's steps.
constexpr double c_sidewaysReach = 0.9;
constexpr int c_sidewaysStepFactor = 12;
constexpr double c_verticalReach = 0.8;
constexpr int c_verticalStepFactor = 4;

// Holds only while ExitSide numbers the four sides in turn round the box: opposite sides then
// differ by 2, and neighbours by 1 or 3.
bool AreOpposite(ExitSide a, ExitSide b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)) == 2; }

/// The candidates of one pass.
class HorizontalCandidates {
 public:
  HorizontalCandidates(Eng& eng, int ilab, OutlineCase mode, HorizontalLineMethod method, LineOverrun overrun)
      : m_eng(eng),
        m_ilab(ilab),
        m_iftr(LabelFeatureIndex(eng, ilab)),
        m_mode(mode),
        m_method(method),
        m_overrun(overrun),
        m_line(WholeFeatureLine(eng, m_iftr)) {}

  void Make(const StraightTrial& trial) const {
    const bool overruns = m_overrun == LineOverrun::Allowed;
    PositionIds ids = trial.Ids();
    ids.radId = overruns ? 1 : 0;
    LineCandidate candidate(m_eng, m_ilab, ids, trial.form.splitId);
    const int ipos = candidate.ipos();

    const auto place = [&] { PlaceLabelAtPercent(m_eng, m_ilab, ipos, m_mode, m_line, trial.percent, m_overrun); };
    if (!trial.Lands(m_eng, place)) return;
    // Turning must follow placing, since the angle may depend on the position's centre or on the
    // current segment.
    RotatePositionAboutReference(m_eng, m_ilab, ipos, m_mode, LineAngleForPosition(m_eng, m_ilab, ipos));
    if (trial.sweep.avoidsLineEnds && !overruns && candidate.CoversLineEnd()) return;

    // Scoring may still move the label, so the bounds are stored after it; taken earlier, they
    // would describe the place it has left.
    candidate.position().geomScore = ScoreLineCrossingPosition(candidate, trial.form.splitNumber);
    candidate.StoreBounds();
    candidate.Keep();
  }

 private:
  /// At the best quality this also centres the label on the stretch of line under it.
  int32_t ScoreLineCrossingPosition(LineCandidate& candidate, int splitNumber) const {
    const auto exitTowards = [&](FeatureEnd end) {
      return FindLineExitFromLabelBox(m_eng, m_ilab, candidate.ipos(), m_mode, m_iftr, end);
    };
    const std::optional<LineExit> behind = exitTowards(FeatureEnd::First);
    const std::optional<LineExit> ahead = exitTowards(FeatureEnd::Last);
    // A missing exit is dealt with first, as the comparisons below read both.
    if (!behind || !ahead) return c_endsInsideScore;
    if (behind->side == ahead->side) return c_turnsBackScore;
    if (!AreOpposite(behind->side, ahead->side)) return c_cutsCornerScore;
    // Below the best quality a straight crossing scores 0 where it stands, and even the shifted
    // method does not shift it.
    if (!m_eng.quality().lqlt_lin_1) return 0;

    const bool crossesUpwards = behind->side == ExitSide::Bottom || behind->side == ExitSide::Top;
    const Point2D middle = Midpoint(behind->point, ahead->point);
    Point2D reference = GetPositionReferencePoint(m_eng, m_ilab, candidate.ipos(), m_mode);
    // Only the coordinate across the line changes, so the label keeps its place along it. With
    // exits at (10, 0) below and (14, 8) above, the middle is (12, 4): a reference at (11, 3) goes
    // to (12, 3).
    reference = crossesUpwards ? Point2D{middle.x, reference.y} : Point2D{reference.x, middle.y};
    SetPositionFromReferencePoint(m_eng, m_ilab, candidate.ipos(), m_mode, reference);
    candidate.ForgetLayout();

    if (m_method == HorizontalLineMethod::OnLine) return 0;
    // The search runs across the line, sideways for one that passes through top and bottom,
    // because a shift along it would leave the text on the line.
    return ShiftClearOfFeatures(candidate.ipos(),
                                crossesUpwards ? SidewaysSteps(splitNumber) : VerticalSteps(splitNumber));
  }

  ShiftSteps SidewaysSteps(int splitNumber) const {
    // With iqlt_lin_3 at 2, the step count passed is 24 here and 8 for the vertical search.
    return ShiftSteps::Over(c_sidewaysReach * m_eng.workRecord().WholeWidth(splitNumber),
                            rprm_rb_lab_shf_hor_max(m_eng, m_ilab), c_sidewaysStepFactor * m_eng.quality().iqlt_lin_3,
                            {-1.0, 0.0});
  }

  ShiftSteps VerticalSteps(int splitNumber) const {
    return ShiftSteps::Over(c_verticalReach * m_eng.workRecord().WholeHeight(splitNumber),
                            rprm_rb_lab_shf_vrt_max(m_eng, m_ilab), c_verticalStepFactor * m_eng.quality().iqlt_lin_3,
                            {0.0, -1.0});
  }

  /// Returns the score.
  int32_t ShiftClearOfFeatures(int ipos, const ShiftSteps& steps) const {
    if (steps.length == 0.0) return 0;
    return c_scorePerShiftStep * ShiftToFreePlace(m_eng, m_ilab, ipos, steps).ChargedSteps();
  }

  Eng& m_eng;
  int m_ilab;
  // Must stay declared before m_line, whose initialiser reads it: members are initialised in order
  // of declaration.
  int m_iftr;
  OutlineCase m_mode;
  HorizontalLineMethod m_method;
  LineOverrun m_overrun;
  Polyline m_line;  ///< A copy, since text that bends with the graticule is laid out on working path 1.
};

void GenerateLineHorizontalPositions(Eng& eng, int ilab, OutlineCase mode, HorizontalLineMethod method,
                                     LineOverrun overrun) {
  const HorizontalCandidates candidates(eng, ilab, mode, method, overrun);
  // Both entries are c_onLine, as text that its line runs through has no side to choose.
  SweepStraightTrials(eng, ilab, {c_onLine, c_onLine}, JustificationOrder::ZoneByZone,
                      [&](const StraightTrial& trial) { candidates.Make(trial); });
}

}  // namespace

void GenerateLineMethod1Positions(Eng& eng, int ilab, OutlineCase mode, HorizontalLineMethod method, bool& recorded) {
  GenerateLinePositions(eng, ilab, WantedPositions::One, recorded, [&](LineOverrun overrun) {
    GenerateLineHorizontalPositions(eng, ilab, mode, method, overrun);
  });
}

double LineAngleForPosition(const Eng& eng, int ilab, int ipos) {
  // The graticule takes precedence, even over a label that is to be kept upright.
  if (iprm_rb_lab_gtl(eng, ilab)) return LabelGraticuleAngle(eng, ilab, PositionAt(eng, ilab, ipos).cnt);
  if (Lab_Properties(eng, ilab)->keepUpright) return 0.0;
  const Segment segment = CurrentLineSegment(eng, ilab);
  // A segment from (0, 0) to (5, 5) runs at 45 degrees and gives 0; one from (0, 0) to (-5, 0)
  // runs at exactly 180 and gives 180.
  return DirectionAngleDegrees(segment.start, segment.end) >= c_halfTurnDegrees ? c_halfTurnDegrees : 0.0;
}

}  // namespace pondra
