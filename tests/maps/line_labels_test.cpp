/*
 * Places horizontal, straight and perpendicular labels on lines in whole runs and compares them
 * with positions worked out by hand. A test sets up the line class, adds its lines and barriers,
 * then calls Place and measures the labels that come back. The expected numbers rest on the test
 * font, whose characters are 6 wide: Road takes 24 and Mainroad 48. Tests that go through several
 * placement codes build a new map for each case, so no label or setting carries over. The others
 * share a fixture that starts from the Straight code.
 */
#include <algorithm>
#include <cmath>

#include "engine/engine_options.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using Points = TestMap::Points;
using Code = LinePlacementCode;
using testing::SizeIs;

// The same line in both directions, 300 long with its middle at x = 250. Turning it round swaps
// left and right but not above and below.
const Points c_eastwards = {{100, 200}, {250, 200}, {400, 200}};
const Points c_westwards = {{400, 200}, {250, 200}, {100, 200}};

Envelope InkExtent(const ResultLabel& label) { return QuadVectorEnvelope(label.InkBoxes()); }

/// The height of the baseline of horizontal text.
double Baseline(const ResultLabel& label) { return InkExtent(label).ymin - test_font::c_descent; }

// The inner vertex lies near one end, so a label centred on (200, 200) was put at the middle of
// the length and not at a vertex. The second line runs down to the left, yet the angles stay the
// same: 45 and not 225, and -45 and not 135 for text across the line.
TEST(LineLabels, LieOnTheirLineAndReadUprightWhicheverWayItWasDrawn) {
  const struct {
    Code code;
    double angle;
  } cases[] = {{Code::Horizontal, 0},
               {Code::HorizontalShifted, 0},
               {Code::Straight, 45},
               {Code::StraightShifted, 45},
               {Code::Perpendicular, -45}};
  for (const Points& line : {Points{{100, 100}, {290, 290}, {300, 300}}, Points{{300, 300}, {110, 110}, {100, 100}}}) {
    for (const auto& [code, angle] : cases) {
      SCOPED_TRACE(static_cast<int>(code));
      TestMap map;
      map.eng().SetConnection(false);
      map.lineClass()->SetPlacementCode(code);
      map.AddLine(line, u"Road");
      const ResultLabel label = map.Place().Label(u"Road");
      EXPECT_THAT(label, IsCentredAt({200, 200}, 1.5));
      EXPECT_NEAR(label.angleDegrees, angle, 0.01);
    }
  }
}

TEST(LineLabels, StandOnTheSideAndAtTheOffsetAskedFor) {
  const struct {
    LabelSide side;
    const Points& line;
    bool isAbove;
  } cases[] = {{LabelSide::Above, c_eastwards, true},  {LabelSide::Above, c_westwards, true},
               {LabelSide::Below, c_eastwards, false}, {LabelSide::Below, c_westwards, false},
               {LabelSide::Left, c_eastwards, true},   {LabelSide::Left, c_westwards, false},
               {LabelSide::Right, c_eastwards, false}, {LabelSide::Right, c_westwards, true}};
  for (const Code code : {Code::HorizontalBeside, Code::StraightBeside, Code::PerpendicularBeside}) {
    for (const auto& [side, line, isAbove] : cases) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(code) << ", side " << static_cast<int>(side) << ", from "
                                      << line[0].x);
      TestMap map;
      map.lineClass()->SetPlacementCode(code);
      map.lineClass()->SetLineCode(side);
      map.lineClass()->SetOffset({.offset = 5});
      map.AddLine(line, u"Road");
      const ResultLabel label = map.Place().Label(u"Road");

      // The offset counts from the edge of the line, to the baseline or to the top of the capitals.
      const Envelope ink = InkExtent(label);
      const bool across = code == Code::PerpendicularBeside;
      // Text across the line has its baseline running up or down, so its lowest ink is what faces
      // the line, and Baseline would not apply.
      const double bottom = across ? ink.ymin : Baseline(label);
      // The 6 is the offset of 5 plus half the width of the line, since 200 is the line's middle.
      EXPECT_NEAR(isAbove ? bottom - 200 : 200 - ink.ymax, 6, 0.01);
      // Text across the line may read upwards or downwards, so the sign is dropped.
      EXPECT_NEAR(std::abs(label.angleDegrees), across ? 90 : 0, 0.01);
    }
  }
}

TEST(LineLabels, SlideAlongTheLinePastABarrier) {
  // Blocks the middle of the line and leaves 100 free at either end, where the 24 of Road fits.
  constexpr Envelope barrier{200, 150, 300, 250};
  for (const Code code : {Code::Horizontal, Code::Straight, Code::HorizontalBeside, Code::StraightBeside}) {
    TestMap map;
    map.lineClass()->SetPlacementCode(code);
    map.AddLine(c_eastwards, u"Road");
    map.AddBarrier(barrier);
    const ResultLabel label = map.Place().Label(u"Road");
    EXPECT_THAT(label, IsClearOf(barrier));
    // Wide enough for the codes that set the text beside the line as well as those that set it on
    // the line.
    EXPECT_THAT(label, FollowsLine(c_eastwards, 7));
  }
}

class StraightLineLabels : public testing::Test {
 protected:
  // The body runs once the members below are set up, and roads refers into map, so map has to be
  // declared first.
  StraightLineLabels() { roads->SetPlacementCode(Code::Straight); }

  TestMap map;
  LineClass& roads = map.lineClass();
};

TEST_F(StraightLineLabels, AreStackedOnAShortLine) {
  roads.Stack();
  // The line is 40 long. Coast takes 30 and fits, but Old Coast would take 54, so each word gets a
  // line of its own.
  map.AddLine({{100, 200}, {140, 200}}, u"Old Coast Road");
  EXPECT_THAT(map.Place().Label(u"Old Coast Road").lines, testing::ElementsAre(u"Old", u"Coast", u"Road"));
}

TEST_F(StraightLineLabels, ShrinkToFitTheirLine) {
  roads->SetMinReductionFactor(5);
  roads->SetReductionStep(1);
  // At full size the text is 48 wide on a line of 40, so it has to shrink to five sixths or less
  // to stay inside the line's ends.
  map.AddLine({{100, 200}, {140, 200}}, u"Mainroad");
  const ResultLabel label = map.Place().Label(u"Mainroad");
  EXPECT_LE(label.fontSize, 8.01);
  EXPECT_THAT(label, IsInside({100, 190, 140, 210}));
}

TEST_F(StraightLineLabels, OverrunNoFurtherThanAllowed) {
  // Holds at both ends: 40 + 12 = 52 has room for the 48 of Mainroad, while 30 + 12 = 42 is too
  // short for Sideroad, which is as wide.
  roads->SetMaxOverrun(6);
  map.AddLine({{100, 200}, {140, 200}}, u"Mainroad");
  map.AddLine({{100, 300}, {130, 300}}, u"Sideroad");
  const MapResult result = map.Place();
  EXPECT_THAT(result.Label(u"Mainroad"), IsInside({94, 190, 146, 210}));
  EXPECT_FALSE(result.IsPlaced(u"Sideroad"));
}

TEST_F(StraightLineLabels, RepeatAtTheirInterval) {
  roads->SetRepeatInterval(100);
  map.AddLine({{10, 200}, {490, 200}}, u"Road");
  std::vector<double> places;
  for (const ResultLabel& label : map.Place().Labels(u"Road")) places.push_back(label.centre.x);
  // The check below compares neighbours along the line, so it needs the places in order of x.
  std::ranges::sort(places);

  // Neighbours keep the interval between them, and leave no room for a further label.
  ASSERT_GE(places.size(), 3u);
  for (size_t next = 1; next < places.size(); ++next) {
    // The interval of 100 lies between the labels, not between their centres; the label's own 24
    // comes on top.
    EXPECT_NEAR(places[next] - places[next - 1], 124, 5);
  }
}

TEST(LineLabels, GoToTheirPlaceAlongTheLine) {
  const struct {
    LinePositionMode mode;
    LabelAnchorPart part;
    // The start offset of 20 is a percentage: 60 of the line's 300. After the start that gives x =
    // 160, which is the label's centre or, for its near end, 12 less than the centre at 172.
    // Before the start it gives 40, so a near end there puts the centre at 28. After the end it
    // gives 460, so a far end there puts the centre at 448.
    double centreX;
  } cases[] = {{LinePositionMode::AfterStart, LabelAnchorPart::Centre, 160},
               {LinePositionMode::AfterStart, LabelAnchorPart::NearEnd, 172},
               {LinePositionMode::BeforeEnd, LabelAnchorPart::Centre, 340},
               {LinePositionMode::BeforeStart, LabelAnchorPart::NearEnd, 28},
               {LinePositionMode::AfterEnd, LabelAnchorPart::FarEnd, 448}};
  for (const Code code : {Code::Horizontal, Code::Straight, Code::HorizontalBeside, Code::StraightBeside}) {
    for (const auto& [mode, part, centreX] : cases) {
      TestMap map;
      LineClass& roads = map.lineClass();
      roads->SetPlacementCode(code);
      roads->SetPositionMode(mode);
      roads->SetOffsetSide(part);
      roads->SetStartOffset(20);
      roads->SetPositionRange(0, 0);
      map.AddLine(c_eastwards, u"Road");
      const std::vector<ResultLabel> labels = map.Place().Labels(u"Road");
      ASSERT_THAT(labels, SizeIs(1)) << static_cast<int>(code) << " at " << centreX;
      EXPECT_NEAR(labels[0].centre.x, centreX, 0.01) << static_cast<int>(code);
    }
  }
}

TEST_F(StraightLineLabels, ThatDoNotFitLieHorizontallyAcrossTheLineIfTheirClassAllows) {
  roads->SetLineFlag(LineFlag::HorizontalFallback, true);
  // An upright line of 30 cannot hold 48 along its length, so the label lies level across its
  // middle at (200, 215).
  map.AddLine({{200, 200}, {200, 230}}, u"Mainroad");
  const ResultLabel label = map.Place().Label(u"Mainroad");
  EXPECT_NEAR(label.angleDegrees, 0, 0.01);
  EXPECT_THAT(label, IsCentredAt({200, 215}, 1.5));
}

TEST_F(StraightLineLabels, AreOnEachPieceOfALineThatLeavesTheMap) {
  // The line leaves at x = 500 and comes back 200 higher, so two separate pieces remain, and
  // either label may come first in the result.
  map.AddLine({{300, 100}, {600, 100}, {600, 300}, {300, 300}}, u"Loop");
  const std::vector<ResultLabel> labels = map.Place().Labels(u"Loop");
  EXPECT_THAT(labels, testing::UnorderedElementsAre(IsInside({300, 90, 500, 110}), IsInside({300, 290, 500, 310})));
}

TEST_F(StraightLineLabels, NameTouchingPiecesOnce) {
  // Three pieces of 30, end to end. None holds the 48 of the name alone; joined they give 90 and
  // carry it once.
  for (const double start : {100.0, 130.0, 160.0}) map.AddLine({{start, 200}, {start + 30, 200}}, u"Mainroad");
  EXPECT_THAT(map.Place().Labels(u"Mainroad"), testing::ElementsAre(IsInside({100, 190, 190, 210})));
}

TEST_F(StraightLineLabels, RunThroughAJunctionAlongItsStraightestPair) {
  map.eng().SetLabellingMode(c_minimiseLabelling);
  // The upright piece comes first, so joining in the order of adding would bend the text round the
  // corner. The two level pieces of 35 give a straight 70, enough for 48, and the limits below
  // admit a label on that pair only.
  map.AddLine({{200, 200}, {200, 240}}, u"Mainroad");
  map.AddLine({{165, 200}, {200, 200}}, u"Mainroad");
  map.AddLine({{200, 200}, {235, 200}}, u"Mainroad");
  EXPECT_THAT(map.Place().Labels(u"Mainroad"), testing::ElementsAre(IsInside({165, 190, 235, 210})));
}

}  // namespace
}  // namespace pondra
