/*
 * Places characters along a straight baseline and reads the result back from the label.
 * LayOutStraightRun turns an anchor, an alignment and a justification into character positions,
 * and LineAnchorPoint goes the other way, so one is checked against the other. The fixture's
 * constructor sets the placed text and its line first, since the layout works on the one and the
 * anchor is asked for by the number of the other.
 */
#include "model/labels/straight_layout.h"

#include <numbers>

#include "model/labels/label_fixture.h"
#include "model/results/placed_label.h"
#include "support/printers.h"

namespace pondra {
namespace {

using testing::DoubleNear;
using testing::FieldsAre;

constexpr double c_quarterTurn = std::numbers::pi / 2;
constexpr TextRange c_wholeText{0, c_toLastCharacter};

auto IsAt(double x, double y) { return FieldsAre(DoubleNear(x, 1e-9), DoubleNear(y, 1e-9)); }

class StraightLayout : public LabelFixture {
 protected:
  StraightLayout() {
    label.SetPlacedText(u"abc");
    label.segments.AddSegment(SegmentLevel::Line, {0, 2});
  }

  PlacedLabel label{MakeLabel(u"abc")};
};

TEST_F(StraightLayout, PutsTheRunAtItsAnchor) {
  // The run is 32 long.
  struct Case {
    double angle;
    Justification justification;
    VerticalAlignment alignment;
    Point2D first;
    Point2D third;
  };
  // The length is 3 * 10 + 2 * 1, and the third character starts 22 along it. Centre moves the
  // start back by 16, and Middle lowers the baseline by half the capital height, 3.75. After a
  // quarter turn the run goes up, so Right starts it at 50 - 32 = 18 and Top moves it to x = 100 +
  // 7.5.
  for (const auto& [angle, justification, alignment, first, third] : {
           Case{0, Justification::Left, VerticalAlignment::Baseline, {100, 50}, {122, 50}},
           Case{0, Justification::Centre, VerticalAlignment::Middle, {84, 46.25}, {106, 46.25}},
           Case{0, Justification::Right, VerticalAlignment::Top, {68, 42.5}, {90, 42.5}},
           Case{c_quarterTurn, Justification::Right, VerticalAlignment::Top, {107.5, 18}, {107.5, 40}},
       }) {
    label.SetAngle(angle);
    LayOutStraightRun(label, c_wholeText, {100, 50}, alignment, justification);
    EXPECT_THAT(label.GetCharacterBaselineStart(0), IsAt(first.x, first.y));
    EXPECT_THAT(label.GetCharacterBaselineStart(2), IsAt(third.x, third.y));
    EXPECT_THAT(LineAnchorPoint(label, 0, justification, alignment), IsAt(100, 50));
    EXPECT_NEAR(BaselineAngle(label, 1), angle, 1e-9);
  }
}

TEST_F(StraightLayout, KernsByAShareOfTheFontsWidthUnit) {
  fontMetrics.AddKerningPair(u'a', u'b', -0.4);
  LayOutStraightRun(label, c_wholeText, {}, VerticalAlignment::Baseline, Justification::Left);
  // Kerning shortens the step of 10 + 1 by 0.4 * 3.75 = 1.5, to 9.5.
  EXPECT_THAT(label.GetCharacterBaselineStart(1), IsAt(11 - 0.4 * 3.75, 0));
}

TEST_F(StraightLayout, FillsMissingBoxesAndNoticesACharacterThatTurns) {
  // There are no boxes yet, so placing character 2 has to make those before it as well. Corners
  // run counter-clockwise from the lower left.
  PlaceCharacterAt(label, 2, {0, 0}, {1, 0});
  EXPECT_THAT(label.boxes[0].corners, testing::ElementsAre(IsAt(0, -2), IsAt(10, -2), IsAt(10, 8), IsAt(0, 8)));
  // The direction has length 1. The turn shows once the range takes in character 2.
  PlaceCharacterAt(label, 2, {20, 0}, {0.8, 0.6});
  EXPECT_TRUE(HaveSameDirection(label, {0, 1}));
  EXPECT_FALSE(HaveSameDirection(label, {0, 2}));
}

TEST(Turns, AreSignedAndCanBeContinued) {
  // The middle point is the vertex. Going from up to right is clockwise and so negative.
  EXPECT_DOUBLE_EQ(SignedAngle({1, 5}, {1, 1}, {3, 1}), -c_quarterTurn);
  // The path turned left at (4, 0), so it turns left again at (4, 4) and goes on for 2.
  EXPECT_THAT(ContinueTurn({0, 0}, {4, 0}, {4, 4}, 2), IsAt(2, 4));
  // Equal points give no direction, and the step then goes along the x axis.
  EXPECT_THAT(ContinueTurn({1, 1}, {1, 1}, {1, 1}, 2), IsAt(3, 1));
}

}  // namespace
}  // namespace pondra
