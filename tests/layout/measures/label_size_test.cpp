#include "layout/measures/label_size.h"

#include "support/layout_fixture.h"

namespace pondra {
namespace {

constexpr OutlineCase c_case = OutlineCase::Placing;

class LabelSizeTest : public LayoutFixture {
 protected:
  void MeasureWithReferenceLine(int line) {
    map.pointClass().Stack();
    map.AddPoint({50, 50}, u"Rio Grande City").label().SetReferenceLine(line);
    Measure();
  }
};

TEST_F(LabelSizeTest, FollowsTheSplitOfThePositionAndPositionZeroIsUnsplit) {
  map.pointClass().Stack();
  MeasurePointLabel(u"New York");
  EXPECT_THAT(GetLabelSizeAtPosition(eng, c_label, 0, c_case), testing::FieldsAre(48, 8, 0, -2, 48, 8));
  // The longer line, "York", gives 4 * 6 = 24, and the second line adds 12 to the height of 8.
  EXPECT_THAT(GetLabelSizeAtPosition(eng, c_label, AddSplitPosition(c_justifyLeft), c_case),
              testing::FieldsAre(24, 20, 0, -2, 24, 20));
}

TEST_F(LabelSizeTest, AForcedSeparatorThatCannotSplitLeavesTheTextItsWidth) {
  map.pointClass().Stack().AddSeparator(u'/', {.forced = true, .visible = false});
  MeasurePointLabel(u"Oslo/");
  EXPECT_DOUBLE_EQ(GetLabelSizeAtPosition(eng, c_label, AddPosition(), c_case).width, 30.0);
}

TEST_F(LabelSizeTest, AMinimumBoxKeepsItsProportions) {
  map.pointClass().SetBox({.type = PondraEngine::BoxType::Balloon, .leftMargin = 1, .minHeight = 15, .minWidth = 30});
  map.AddPoint({50, 50}, u"A1");
  MeasurePointLabel(u"Autobahn 1");
  const LabelSize small = GetLabelSizeAtPosition(eng, map.LabelNumber(u"A1"), 0, c_case);
  const LabelSize large = GetLabelSizeAtPosition(eng, map.LabelNumber(u"Autobahn 1"), 0, c_case);
  // The text "A1" is only 12 wide, so the minimum of 30 by 15 holds and the margins add 2 each
  // way.
  EXPECT_THAT((Point2D{small.fullWidth, small.fullHeight}), IsAt({32, 17}));
  // Ten characters take 60, twice the minimum width, so the height doubles too, from 15 to 30,
  // before the margins are added.
  EXPECT_THAT((Point2D{large.fullWidth, large.fullHeight}), IsAt({62, 32}));
}

TEST_F(LabelSizeTest, TheReferenceLineStaysOnItsPointWhileTheLabelTurns) {
  MeasureWithReferenceLine(1);
  const int ipos = AddSplitPosition(c_justifyCentre);
  SetPositionFromReferencePoint(eng, c_label, ipos, c_case, {200, 200});
  EXPECT_THAT(Position(ipos).cnt, IsAt({200, 188}));

  RotatePositionAboutReference(eng, c_label, ipos, c_case, 0.005);
  EXPECT_EQ(Position(ipos).angle, 0.0f);
  RotatePositionAboutReference(eng, c_label, ipos, c_case, 90.0);
  // The centre lay at (0, -12) from the reference point, and a quarter turn takes that to (12, 0).
  EXPECT_THAT(Position(ipos).cnt, IsAt({212, 200}));
  EXPECT_THAT(GetPositionReferencePoint(eng, c_label, ipos, c_case), IsAt({200, 200}));

  const ReferenceLineMeasures line = MeasureReferenceLineOffset(eng, c_label, ipos, c_case);
  EXPECT_DOUBLE_EQ(line.lineWidth, 18.0);
  EXPECT_DOUBLE_EQ(line.lineTextHeight, 8.0);
}

TEST_F(LabelSizeTest, AReferenceLineBeyondTheTextIsNone) {
  MeasureWithReferenceLine(5000);
  const int ipos = AddSplitPosition(c_justifyCentre);
  // With no such line to refer to, the centre of the position serves as its reference point.
  EXPECT_THAT(GetPositionReferencePoint(eng, c_label, ipos, c_case), IsAt(c_centre));
  EXPECT_EQ(MeasureReferenceLineOffset(eng, c_label, ipos, c_case).lineTextHeight, 0.0);
}

}  // namespace
}  // namespace pondra
