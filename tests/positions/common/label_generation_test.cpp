/*
 * Checks how trial positions come about and the helpers used on the way: stepping callouts through
 * their offsets, shift ranges, upright angles, stored curve fits and the test for mirrored
 * characters. The generation tests run a small map up to a chosen process and read the labels from
 * the engine, while the helper tests set engine state directly and call one function at a time.
 */
#include "positions/common/label_generation.h"

#include <limits>
#include <set>

#include "engine/paths/chord_cursor.h"
#include "engine/records/layout_state.h"
#include "engine/run/position_budget.h"
#include "engine/run/quality_settings.h"
#include "engine/store/chosen_position.h"
#include "layout/path/curve_fit_state.h"
#include "layout/path/stored_curve_fit.h"
#include "positions/common/character_check.h"
#include "positions/common/scan_ranges.h"
#include "support/layout_fixture.h"
#include "support/log_capture.h"
#include "text/upright_text.h"

namespace pondra {
namespace {

using namespace testing;
using PondraEngine::PointPlacementCode;

class Generation : public LayoutFixture {
 protected:
  void AddCallout() {
    PointClass& callouts = map.NewPointClass();
    callouts->SetOffset({.offset = 2, .offsetRange = 40});
    callouts.SetBox({.type = PondraEngine::BoxType::SimpleCallout});
    map.AddPoint({250, 250}, u"Oslo", callouts);
  }

  // A set, because many positions may share a step; it leaves each percentage once, in rising
  // order.
  std::set<float> StepsOfLabel() const {
    std::set<float> steps;
    for (const TrialPositionHandle& position : LabelObject(eng, c_label).Positions()) steps.insert(position->stepPct);
    return steps;
  }
};

TEST_F(Generation, DeletesALabelThatGetsNoPosition) {
  PointClass& fixed = map.NewPointClass();
  fixed->SetPlacementCode(PointPlacementCode::Right);
  map.AddPoint({100, 100}, u"Oslo", fixed);
  // This point lies 12 to the right of the other, inside the 24 that the four characters of Oslo
  // need on the only side allowed to them.
  map.AddPoint({112, 100}, u"Moss");
  map.RunThrough(ProcessNumber::TrialPositions);

  EXPECT_EQ(Lab_DelCode(eng, map.LabelNumber(u"Oslo")), EDelLabReason::NoTrialPositions);
  const int moss = map.LabelNumber(u"Moss");
  EXPECT_TRUE(IsLabelActive(eng, moss));
  EXPECT_EQ(ChosenPosition(eng, moss), 1);
  EXPECT_EQ(TopRankPositionCount(eng, moss), -1);
}

TEST_F(Generation, StepsACalloutThroughItsOffsetsAndAccountsForEveryPosition) {
  AddCallout();
  map.RunThrough(ProcessNumber::TrialPositions);

  EXPECT_THAT(StepsOfLabel(), ElementsAre(0, 25, 50, 75, 100));
  EXPECT_EQ(ChosenPosition(eng, c_label), 1);
  // Holds because this is the only label on the map, so the whole budget used is its own.
  EXPECT_EQ(eng.positionBudget().m_numTrlPsnsUsed, LabelPositionCount(eng, c_label));
  const Envelope all = GrowEnvelope(LabelObject(eng, c_label).TrlPsnsBnds, 0.01, 0.01);
  for (const TrialPositionHandle& position : LabelObject(eng, c_label).Positions()) {
    ASSERT_TRUE(EnvelopeContainsEnvelope(all, position->bounds.ToEnvelope()));
  }
}

TEST_F(Generation, DoesNotStepAFewCalloutsAmongOtherLabels) {
  AddCallout();
  map.AddPoint({400, 400}, u"Moss");
  map.RunThrough(ProcessNumber::TrialPositions);
  EXPECT_THAT(StepsOfLabel(), ElementsAre(0));

  eng.quality().rqlt_rgn = 40;
  RegenerateTrialPositionsStepped(eng, c_label);
  // The steps are now 40 percent apart, and the next after 80 would be 120, past the end of the
  // range.
  EXPECT_THAT(StepsOfLabel(), ElementsAre(0, 40, 80));
}

TEST_F(Generation, RangesWidenOnlyForALabelThatMayShift) {
  // The anchor comes first and lies midway between the two ends, as 13 does between 1 and 25. A
  // label that may not shift gets the anchor for all three values.
  const std::pair<PointPlacementCode, AnchoredRange> cases[] = {{PointPlacementCode::Above, {13, 1, 25}},
                                                                {PointPlacementCode::Left, {85, 79, 91}},
                                                                {PointPlacementCode::LowerRight, {46, 44, 48}}};
  for (const auto& [code, range] : cases) {
    for (const bool shifts : {true, false}) {
      // A new map for each case, so that no class setting or label carries over from the case
      // before.
      TestMap town;
      town.pointClass()->SetPlacementCode(code);
      town.pointClass()->SetShiftAllowed(shifts);
      town.AddPoint({50, 50}, u"Oslo");
      const Eng& run = town.RunThrough(ProcessNumber::LabelDimensions);

      const AnchoredRange anchorOnly{range.anchor, range.anchor, range.anchor};
      EXPECT_EQ(PointAlignmentPositionRange(run, 1), shifts ? range : anchorOnly);
      // Half a character of 6 by 8, in 8 and 4 steps.
      const ShiftGrid grid{8, 4, 3.0 / 8, 1.0};
      EXPECT_EQ(PointShiftGridSteps(run, 1), shifts ? grid : ShiftGrid{});
    }
  }
}

TEST_F(Generation, TurnsAnglesUpright) {
  MeasurePointLabel(u"Oslo");
  constexpr double c_infinity = std::numeric_limits<double>::infinity();
  // Angles are first brought into one turn, then those above 90 and up to 270 are turned by 180.
  // So 90 stays, 90.5 becomes 270.5, and -90 is 270 and becomes 90. Infinity gives 0, and 360e15
  // is a whole number of turns.
  const std::pair<double, double> cases[] = {{90, 90}, {90.5, 270.5}, {200, 20},       {-90, 90},
                                             {540, 0}, {-30, 330},    {c_infinity, 0}, {360e15, 0}};
  for (const auto& [angle, upright] : cases) EXPECT_EQ(MakeLabelAngleUpright(eng, c_label, angle), upright) << angle;
  EXPECT_FALSE(IsSegmentUpright(eng, c_label, {10, 0}, {0, 0}));

  map.pointClass()->SetIsCJK(true);
  EXPECT_EQ(MakeAngleUpright(eng, c_label, 45), 45);
  // For CJK text the limit is 45 instead of 90, so 46 is turned to 226.
  EXPECT_EQ(MakeAngleUpright(eng, c_label, 46), 226);

  map.pointClass()->SetKeepUpright(false);
  // Without the upright rule the angle is still brought into one turn, 540 to 180, but not turned
  // over.
  EXPECT_EQ(MakeLabelAngleUpright(eng, c_label, 540), 180);
  EXPECT_TRUE(IsSegmentUpright(eng, c_label, {10, 0}, {0, 0}));
}

TEST_F(Generation, AStoredFitComesBackUpToItsDegreeWithFloatEnds) {
  MeasurePointLabel(u"Oslo");
  const int ipos = AddPosition();
  eng.chordCursor().g_chordEnd.point = {0.1, 7};
  eng.curveFit().g_curveCoefficients = {1, 2, 3, 4, 5};
  StoreCurveFit(eng, c_label, ipos, 2);
  EXPECT_TRUE(Position(ipos).fitCurveStored);

  // Different values show what the load writes. Degree 2 restores three coefficients, 1, 2 and 3,
  // while 8 and 7 stay as they are here. The chord end is not reset, but its x changes from 0.1 to
  // 0.1f, which shows that it was stored as a float and read back.
  eng.curveFit().g_curveCoefficients = {9, 9, 9, 8, 7};
  LoadStoredCurveFit(eng, c_label, ipos, 2);
  EXPECT_THAT(eng.curveFit().g_curveCoefficients, ElementsAre(1, 2, 3, 8, 7, 0, 0, 0, 0));
  EXPECT_EQ(eng.chordCursor().g_chordEnd.point, (Point2D{0.1f, 7}));
}

TEST(CharacterCheck, ReportsAMirroredCell) {
  const LogCapture log({u"DebugCharacter"});
  TestMap map;
  map.AddPoint({50, 50}, u"Oslo");
  Eng& eng = map.RunThrough(ProcessNumber::LabelDimensions);
  LabelObject(eng, 1).AddTrialPosition().crvId = 1;
  eng.corners().Resize(4);

  eng.corners().SetCellAt(0, QuadFromEnvelope({0, 0, 6, 8}));
  EXPECT_TRUE(AreCharactersRightWayUp(eng, 1, 1));
  // The same cell with its two y values exchanged, so its corners run round the other way.
  eng.corners().SetCellAt(0, QuadFromEnvelope({0, 8, 6, 0}));
  EXPECT_FALSE(AreCharactersRightWayUp(eng, 1, 1));
  EXPECT_THAT(log.Text(), AllOf(HasSubstr("AreCharactersRightWayUp.ilab,lpos,ip"), HasSubstr("eng.g_yprm(ip + 4)")));
}

}  // namespace
}  // namespace pondra
