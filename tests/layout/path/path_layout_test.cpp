/*
 * Checks where characters land when a label is laid along a line or beside it. A test sets up the
 * line class, measures the label on its line, adds a position at a percentage of the line's length
 * and lays it, then reads the corners, search box or curve fit that the engine keeps. Cells are 6
 * wide and, for text on a level line, reach from 6 below it to 4 above, hence 94 and 104 about a
 * line at 100.
 */
#include "layout/path/path_layout.h"

#include <cmath>

#include "layout/path/chord_cells.h"
#include "layout/path/curve_fit_state.h"
#include "layout/path/path_text.h"
#include "support/curved_text_fixture.h"

namespace pondra {
namespace {

const TestMap::Points c_eastwards{{100, 100}, {200, 100}};
const TestMap::Points c_westwards{{200, 100}, {100, 100}};

using PathLayout = CurvedTextFixture;

TEST_F(PathLayout, CentresTheTextOnItsLineWithItsSpacing) {
  map.lineClass().font().SetCharacterSpacing(2.0);
  MeasureLineLabel(c_eastwards, u"Oslo");
  ASSERT_TRUE(Lay(AddCurvedPosition(30)));
  ASSERT_EQ(eng.corners().CellCount(), 4);
  // Four characters and three gaps of 2 take 30, centred on 130, so they start at 115. CellAt
  // counts corners, four to a cell: index 4 is the second cell, at 115 + 6 + 2 = 123.
  EXPECT_THAT(eng.corners().CellAt(4).corners, AreAt({{123, 94}, {129, 94}, {129, 104}, {123, 104}}));
  ExpectSearchBox({115, 94, 145, 104});
}

TEST_F(PathLayout, TurnsTextUprightInPlaceUnlessItsClassDoesNotMind) {
  MeasureLineLabel(c_westwards, u"Oslo");
  const int ipos = AddCurvedPosition(30);
  ASSERT_TRUE(Lay(ipos));
  // 30 per cent from the start at 200 is x = 170, with 12 of text on either side. Turned upright
  // it starts at 158; left in the line's direction it starts at 182, its lower edge above the
  // line.
  EXPECT_THAT(CellStart(1), IsAt({158, 94}));

  map.lineClass()->SetKeepUpright(false);
  ASSERT_TRUE(Lay(ipos));
  EXPECT_THAT(CellStart(1), IsAt({182, 106}));
  EXPECT_FALSE(IsTextReadingForward(eng, c_label));
}

TEST_F(PathLayout, AVerticalScriptReadsDownwards) {
  map.lineClass()->SetIsCJK(true);
  MeasureLineLabel({{100, 100}, {100, 200}}, u"Oslo");
  ASSERT_TRUE(Lay(AddCurvedPosition(50)));
  EXPECT_THAT(CellStart(1), IsAt({94, 162}));
}

TEST_F(PathLayout, AnchorsAShrunkTextByItsNearEnd) {
  map.lineClass()->SetPositionMode(LinePositionMode::AfterStart);
  map.lineClass()->SetOffsetSide(LabelAnchorPart::NearEnd);
  map.lineClass()->SetCompressionLimit(50);
  map.lineClass()->SetCompressionStep(10);
  MeasureLineLabel(c_eastwards, u"Oslo");
  const int ipos = AddCurvedPosition(30);
  Position(ipos).rdcFactor.width = 50;
  ASSERT_TRUE(Lay(ipos));
  // At half width the text is 12 long. Its near end stays at 130 and only the far end gives way;
  // centred text would run from 124 to 136.
  ExpectSearchBox({130, 94, 142, 104});
}

TEST_F(PathLayout, OverrunIsMeasuredAndLimited) {
  map.lineClass()->SetMaxOverrun(5.0);
  MeasureLineLabel(c_eastwards, u"Oslo");
  ASSERT_TRUE(Lay(AddCurvedPosition(92)));
  EXPECT_NEAR(eng.layout().g_measuredOverrun, 4.0, 1e-9);

  // Centred on 194 the text would end at 206, 6 beyond the line where 5 is allowed. Three cells,
  // up to x = 200, are laid before the fourth fails.
  EXPECT_FALSE(Lay(AddCurvedPosition(94)));
  EXPECT_EQ(eng.corners().CellCount(), 3);
  EXPECT_FALSE(Lay(AddCurvedPosition(3)));
  // The bounds still begin where the layout at 92 per cent did; the failed one at 3 would have
  // reached back to 91.
  EXPECT_THAT(LowerLeft(LabelObject(eng, c_label).TrlPsnsBnds), IsAt({180, 94}));
}

TEST_F(PathLayout, AStrictBorderRejectsACellThatCrossesIt) {
  eng.SetOverlapBorder(1002);
  MeasureLineLabel({{100, 3}, {200, 3}, {200, 103}}, u"Oslo");
  // On the level stretch the cells reach down to 3 - 6 = -3, across y = 0; at 75 per cent the text
  // follows the upright stretch, well above it.
  EXPECT_FALSE(Lay(AddCurvedPosition(25)));
  EXPECT_TRUE(Lay(AddCurvedPosition(75)));
}

TEST_F(PathLayout, SplitTextIsJustifiedOnTwoParallels) {
  map.lineClass().Stack();
  MeasureLineLabel(c_westwards, u"Old Bailey");
  for (const auto& [justId, firstStart] :
       {std::pair{c_justifyLeft, 132.0}, {c_justifyCentre, 141}, {c_justifyRight, 150}}) {
    ASSERT_TRUE(Lay(AddCurvedPosition(50, 1, justId)));
    ASSERT_EQ(eng.corners().CellCount(), 9);
    // "Bailey" takes 36 and runs from 132 to 168. "Old" takes 18, so its start moves by 9 from one
    // justification to the next. The blank gets no cell, which makes cell 4 the B.
    EXPECT_THAT(CellStart(1), IsAt({firstStart, 100}));
    EXPECT_THAT(CellStart(4), IsAt({132, 88}));
  }
}

TEST_F(PathLayout, SpreadTextFillsThePathAboutItsCentreUpToTheLimit) {
  map.lineClass()->SetStretchCharSpacing(true);
  map.lineClass()->SetMaxCharSpacing(300);
  MeasureLineLabel(c_westwards, u"Oslo");
  // The text grows evenly about its centre until it meets the nearer end of the line: 30 on either
  // side here, 20 at the next position. In the middle the limit holds instead: 24 + 3 gaps of 300%
  // of 6 = 78. At 10 per cent only 20 is free for 24.
  ASSERT_TRUE(Lay(AddCurvedPosition(70)));
  ExpectSearchBox({100, 94, 160, 104});
  ASSERT_TRUE(Lay(AddCurvedPosition(20)));
  ExpectSearchBox({160, 94, 200, 104});
  ASSERT_TRUE(Lay(AddCurvedPosition(50)));
  ExpectSearchBox({111, 94, 189, 104});
  EXPECT_FALSE(Lay(AddCurvedPosition(10)));
}

class BesideLine : public CurvedTextFixture {
 protected:
  /// The label keeps 3 from a symbol of radius 1.
  void MeasureBeside(const TestMap::Points& line, std::u16string_view text) {
    map.lineClass()->SetPlacementCode(LinePlacementCode::CurvedBeside);
    map.lineClass()->SetOffset({.offset = 3.0});
    MeasureLineLabel(line, text);
  }

  // The position starts at 50 per cent; a test that moves psnId must pass the chord middle that
  // belongs to the new place.
  int AddBeside(int8_t side, Point2D chordMiddle, int8_t splId = 0) {
    const int ipos = AddCurvedPosition(50, splId);
    Position(ipos).offId = side;
    Position(ipos).cnt = chordMiddle;
    return ipos;
  }
};

TEST_F(BesideLine, TheTextKeepsItsOffsetOnTheSideOfThePositionOrOfTheClass) {
  MeasureBeside(c_westwards, u"Oslo");
  ASSERT_TRUE(Lay(AddBeside(c_rightOfLine, {150, 100})));
  EXPECT_THAT(CellStart(1), IsAt({138, 102}));
  const int below = AddBeside(c_leftOfLine, {150, 100});
  ASSERT_TRUE(Lay(below));
  EXPECT_THAT(CellStart(1), IsAt({138, 86}));

  // The class's wish overrides the side stored in the position, which still says left, below this
  // westward line.
  map.lineClass()->SetLineCode(LabelSide::Above);
  ASSERT_TRUE(Lay(below));
  EXPECT_THAT(CellStart(1), IsAt({138, 102}));
}

TEST_F(BesideLine, TheFirstLineStandsAboveTheSecondOnEitherSide) {
  map.lineClass().Stack();
  MeasureBeside(c_westwards, u"Old Bailey");
  for (const LabelSide wanted : {LabelSide::Either, LabelSide::Above}) {
    map.lineClass()->SetLineCode(wanted);
    for (const int8_t side : {c_leftOfLine, c_rightOfLine}) {
      ASSERT_TRUE(Lay(AddBeside(side, {150, 100}, 1)));
      // Only the left side with no wish from the class puts the text below the line; the first
      // line stands 12 higher in either case.
      const double secondLine = side == c_leftOfLine && wanted == LabelSide::Either ? 74 : 102;
      EXPECT_THAT(CellStart(1), IsAt({141, secondLine + 12}));
      EXPECT_THAT(CellStart(4), IsAt({132, secondLine}));
    }
  }
}

TEST_F(BesideLine, TheTextArchesOverACornerAndItsFitIsKept) {
  MeasureBeside({{70, 90}, {150, 150}, {230, 90}}, u"Hammerfest");
  // The chord of 60 starts 30 before the corner, at (126, 132), and ends on the far slope.
  const double beyondCorner = std::sqrt(3600.0 - 28.8 * 28.8) - 8.4;
  // 28.8 is the distance from the chord's start to the line of the far slope, so the chord's end
  // follows from Pythagoras, about 44.2 beyond the corner.
  const Point2D chordEnd = Point2D{150, 150} + Point2D{0.8, -0.6} * beyondCorner;
  const int ipos = AddBeside(c_leftOfLine, Midpoint({126, 132}, chordEnd));
  ASSERT_TRUE(Lay(ipos));

  const CurveFit& fit = eng.curveFit();
  EXPECT_NEAR(fit.g_fitChordLength, 60.0, 1e-9);
  EXPECT_NEAR(fit.g_fitSideExcursion, 28.8 * beyondCorner / 60.0, 1e-9);
  EXPECT_EQ(fit.g_fitOtherExcursion, 0.0);
  EXPECT_NEAR(fit.g_lineChordArea, 28.8 * beyondCorner / 2.0, 1e-9);
  for (int cell = 1; cell <= 10; ++cell) {
    const Point2D corner = CellStart(cell);
    EXPECT_GT(corner.y, 150.0 - 0.75 * std::abs(corner.x - 150.0)) << cell;
  }

  const std::vector<double> firstLayout = eng.corners().g_yprm;
  // Only the percentage changes, not the chord middle. A chord found anew at 20 per cent would lie
  // on the first slope alone and give other corners.
  Position(ipos).psnId = 20;
  ASSERT_TRUE(Lay(ipos));
  EXPECT_EQ(eng.corners().g_yprm, firstLayout);
}

TEST_F(BesideLine, NoCurveDipsIntoAHollowWhereTheLineRunsOnTheChordBesideIt) {
  // The line runs along the chord from 120 to 130 and from 140 to 144, with a hollow of 5 between: a parabola into
  // the hollow would cut the line beside it, so the text keeps to the chord.
  const TestMap::Points line{{100, 100}, {130, 100}, {135, 95}, {140, 100}, {200, 100}};
  MeasureBeside(line, u"Oslo");
  const double length = 90.0 + 2.0 * std::sqrt(50.0);
  const int ipos = AddBeside(c_leftOfLine, {132, 100});
  // The chord starts 20 along the line and its text is 24 long, hence 20 + 12. The float
  // percentage rounds, so the checks below allow 1e-3.
  Position(ipos).psnId = static_cast<float>((20.0 + 12.0) * 100.0 / length);
  ASSERT_TRUE(Lay(ipos));

  const CurveFit& fit = eng.curveFit();
  EXPECT_NEAR(fit.g_fitChordLength, 24.0, 1e-3);
  EXPECT_NEAR(fit.g_fitOtherExcursion, -5.0, 1e-3);
  EXPECT_THAT(fit.g_curveCoefficients, testing::Each(0.0));
}

TEST_F(BesideLine, ARiverLabelSlidesAlongTheParallelOfTheWholeLine) {
  map.lineClass()->SetLineLabelType(LineLabelType::River);
  map.SetQuality(1);
  MeasureBeside(c_westwards, u"Nile");
  const int ipos = AddBeside(c_rightOfLine, {170, 100});
  Position(ipos).psnId = 30;
  ASSERT_TRUE(Lay(ipos));
  EXPECT_THAT(CellStart(1), IsAt({158, 102}));
}

}  // namespace
}  // namespace pondra
