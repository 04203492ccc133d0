#include "engine/store/label_store.h"

#include <cmath>
#include <numbers>

#include "engine/store/label_parameters.h"
#include "engine/store/label_registration.h"
#include "engine/store/store_fixture.h"
#include "geometry/angle.h"
#include "model/api/callbacks.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

class LabelStoreTest : public StoreFixture {
 protected:
  /// Loads a line 100 long with a repeating label 20 wide, and returns the number of its first label.
  int AddRepeatedLabel(LinePositionMode mode, double startOffset = 0.0) {
    lineClass.repeatInterval = 10.0;
    lineClass.positionMode = mode;
    lineClass.startOffset = startOffset;
    return NthLabelOfFeature(eng, AddLine(straightLine, Label(u"Nile", lineClass)), 1);
  }
};

TEST_F(LabelStoreTest, StoresTextsWithoutTheirOuterSpaces) {
  for (const char16_t* text : {u"  a b ", u"   ", u"\tc"}) AddPoint(Label(text, pointClass));
  EXPECT_EQ(GetLabelCharRange(eng, 1), (TextSpan{1, 3}));
  // Spans are first and last character, both included. An empty text ends one before it starts and
  // uses up no character, so the next text starts at 4 as well. A tab is not a space and is kept.
  EXPECT_EQ(GetLabelCharRange(eng, 2), (TextSpan{4, 3}));
  EXPECT_EQ(GetLabelCharRange(eng, 3), (TextSpan{4, 5}));
  const LabelStore& store = eng.labelStore();
  EXPECT_EQ(std::u16string(store.LabelCharArray.begin(), store.LabelCharArray.end()), u"a b\tc");
  EXPECT_EQ(store.m_numLabsOfKind[PlacementKind::Point], 3);
}

TEST_F(LabelStoreTest, StreetCountsFollowTheSlots) {
  lineClass.SetLineLabelType(LineLabelType::Street);
  AddLine(straightLine, Label(u"High Street", lineClass));
  AddLine(straightLine, Label(u"Low Street", lineClass));
  LabelList& list = eng.labelStore().labelList;
  EXPECT_EQ(list.numStreet, 2);
  EXPECT_EQ(list.numStreetLineCode23 + list.numStreetOther, 2);

  // Replacing or emptying a slot has to take the old street label out of the total and out of its
  // partial count. The new label also takes over the slot's number.
  SetLabelListEntry(list, 1, Label(u"Oslo", pointClass));
  SetLabelListEntry(list, 2, nullptr);
  EXPECT_EQ(list.numStreet, 0);
  EXPECT_EQ(list.numStreetLineCode23 + list.numStreetOther, 0);
  EXPECT_EQ(LabelObject(eng, 1).ilab, 1);
}

TEST_F(LabelStoreTest, CountsTheRepetitionsThatFit) {
  const Feature& line = FeatureObject(eng, AddLine(straightLine));
  const struct {
    double interval;
    LinePositionMode mode;
    double percentOffset, characterSpacing;
    int32_t count;
  } cases[] = {
      {10, LinePositionMode::Anywhere, 50, 0, 3},    // 110 / 30
      {10, LinePositionMode::AfterStart, 50, 0, 2},  // (110 - 50 + 15) / 30
      {10, LinePositionMode::AfterEnd, 50, 0, 5},    // (110 + 50 + 15) / 30
      {10, LinePositionMode::AfterStart, 900, 0, 0},
      {10, LinePositionMode::AfterEnd, 1e30, 0, c_maxLabelsPerFeature},
      {0.005, LinePositionMode::Anywhere, 0, 0, 0},
      {10, LinePositionMode::AfterStart, 900, -20, 0},  // A text of negative width.
  };
  // The extreme rows check that the result stays in range: an offset of 900 makes the space
  // negative and gives 0, and 1e30 stops at the maximum. In the last row space and step are both
  // negative, so their quotient would be positive, yet the count must be 0.
  for (const auto& [interval, mode, percentOffset, characterSpacing, count] : cases) {
    lineClass.repeatInterval = interval;
    lineClass.positionMode = mode;
    lineClass.startOffset = percentOffset;
    EXPECT_EQ(CountLineLabelRepetitions(*Label(u"Nile", lineClass, characterSpacing), line), count);
  }
  EXPECT_EQ(CountLineLabelRepetitions(*Label(u"Nile", pointClass), line), 0);
}

TEST_F(LabelStoreTest, ALineHoldsNoMoreThanTheMostLabelsOfAFeature) {
  lineClass.repeatInterval = 10.0;
  RawLabel* label = Label(u"Nile", lineClass);
  const int iftr = AddLine({{0, 0}, {1e6, 0}}, label);
  EXPECT_EQ(CountLineLabelRepetitions(*label, FeatureObject(eng, iftr)), c_maxLabelsPerFeature);  // not 1e6 / 30
  EXPECT_EQ(FeatureObject(eng, iftr).GetNumLabels(), c_maxLabelsPerFeature);
  EXPECT_EQ(LabelCount(eng), c_maxLabelsPerFeature);

  // Asking for five more than the maximum must not create further labels.
  AddMissingFeatureLabels(eng, FeatureObject(eng, iftr), c_maxLabelsPerFeature + 5);
  EXPECT_EQ(LabelCount(eng), c_maxLabelsPerFeature);
}

TEST_F(LabelStoreTest, EachRepetitionHasItsOwnTextAndShareOfTheLine) {
  AddRepeatedLabel(LinePositionMode::Anywhere);
  ASSERT_EQ(LabelCount(eng), 3);
  // Each repetition stores the four characters of its text again: 1 to 4, 5 to 8 and 9 to 12.
  EXPECT_EQ(GetLabelCharRange(eng, 3), (TextSpan{9, 12}));
  EXPECT_EQ(LabelOrdinalInFeature(eng, 3), 3);

  const double share = 100.0 / 3.0;
  // Three labels share the line in thirds, and each sits in the middle of its own: the third at
  // 2.5 * 33.3, about 83.3 percent.
  EXPECT_DOUBLE_EQ(Lab_RepeatPosition(eng, 3), 2.5 * share);
  // Label 1 can move up by half of what its third leaves beside the text, (33.3 - 20) / 2 or about
  // 6.7. Towards its predecessor, label 2 also keeps the interval of 10 free, which leaves about
  // 1.7.
  EXPECT_NEAR(Lab_RepeatShiftRange(eng, 1).high, (share - 20.0) / 2.0, 1e-9);
  EXPECT_NEAR(Lab_RepeatShiftRange(eng, 2).low, -(share - 20.0 - 10.0) / 2.0, 1e-9);
  // A narrower range in the class takes precedence over the computed 6.7.
  lineClass.rangeEnd = 1.0;
  EXPECT_EQ(Lab_RepeatShiftRange(eng, 1).high, 1.0);
}

TEST_F(LabelStoreTest, AnAnchoredRowStartsAtItsOffset) {
  const int first = AddRepeatedLabel(LinePositionMode::AfterStart, 10.0);
  EXPECT_DOUBLE_EQ(Lab_RepeatPosition(eng, first), 10.0);
  // Three labels fit, at 10, 46 and 82. The step of 36 is the remaining 90 divided by 2.5, which
  // leaves half a step after the last label.
  EXPECT_DOUBLE_EQ(Lab_RepeatPosition(eng, first + 1), 10.0 + 90.0 / 2.5);
}

TEST_F(LabelStoreTest, OnlyRepetitionTakesAnAnchorOntoTheLine) {
  lineClass.offsetSide = LabelAnchorPart::NearEnd;
  const int ilab = AddRepeatedLabel(LinePositionMode::AfterEnd);
  EXPECT_EQ(Lab_LinePositionMode(eng, ilab), LinePositionMode::BeforeEnd);
  EXPECT_EQ(Lab_LineSideMode(eng, ilab), LabelAnchorPart::FarEnd);

  // The stored settings were not altered by repetition. The replacement happens on reading, so
  // switching it off brings back the mode and side as they were set.
  lineClass.repeat = false;
  EXPECT_EQ(Lab_LinePositionMode(eng, ilab), LinePositionMode::AfterEnd);
  EXPECT_EQ(Lab_LineSideMode(eng, ilab), LabelAnchorPart::NearEnd);
}

TEST_F(LabelStoreTest, AFurtherLabelOfAStreetIsLaidAlongItOnlyWhenLabelsRepeat) {
  lineClass.SetLineLabelType(LineLabelType::Street);
  const int street = AddLine(straightLine, Label(u"High Street", lineClass));
  // The code is set on the first label before the second is added. Without an interval the second
  // label answers 0; once the class has one, it gives the same 3.
  LabelObject(eng, 1).alignmentCode = 3;
  AddMissingFeatureLabels(eng, FeatureObject(eng, street), 2);
  EXPECT_EQ(LabelAlgForKind5(eng, 1), 3);
  EXPECT_EQ(LabelAlgForKind5(eng, 2), 0);
  lineClass.repeatInterval = 5.0;
  EXPECT_EQ(LabelAlgForKind5(eng, 2), 3);
}

TEST_F(LabelStoreTest, AContourLabelGivesItsLineAHeight) {
  lineClass.SetLineLabelType(LineLabelType::Contour);
  const LineFeature& contour = *AsLine(FeatureObject(eng, AddLine(straightLine, Label(u"120.5 m", lineClass))));
  EXPECT_TRUE(contour.isContour());
  // The height is read from the number at the start of the text; the unit after it is ignored.
  EXPECT_EQ(contour.contourHeight(), 120.5);
}

TEST_F(LabelStoreTest, AMismatchedClassAndAnEmptySlotReadAsNeutral) {
  lineClass.SetLineLabelType(LineLabelType::Contour);
  lineClass.orientationMode = OrientationMode::OwnAngle;
  lineClass.priority = 7;
  // A point feature with a label of a line class: the point settings cannot come from that class,
  // so neutral answers are expected.
  const int point = AddPoint(Label(u"120", lineClass));
  EXPECT_FALSE(Lab_PointFixedZones(eng, 1));
  // Label number 0 names no label, so the priority is found through the feature.
  EXPECT_EQ(Lab_Priority(eng, 0, point), 7);
  EXPECT_EQ(Lab_ZonePreference(eng, 1, 16), 16);
  // Zone 17 is past the last one and gives 0, whereas 16 is still answered.
  EXPECT_EQ(Lab_ZonePreference(eng, 1, 17), 0);

  SetLabelListEntry(eng.labelStore().labelList, 1, nullptr);
  // An empty slot has priority 1, not 0; the measures and the angle are 0.
  EXPECT_EQ(Lab_Priority(eng, 1), 1);
  EXPECT_EQ(Lab_ReductionMinBase(eng, 1), 0.0);
  EXPECT_EQ(Lab_LineClearance(eng, 1), 0.0);
  EXPECT_EQ(LabelGraticuleAngle(eng, 1, {}), 0.0);
}

/// Its parallels run up and to the left.
struct SlantedGraticule final : PondraEngine::GraticuleCalculator {
  Point2D GetGraticuleDirection(Point2D) override { return {-1, 1}; }
  void GetGraticuleLine(Point2D point, double, int32_t, Polyline& line) override {
    line.Clear();
    for (const double step : {-1.0, 0.0, 1.0}) line.Append(point + GetGraticuleDirection(point) * step);
  }
};

TEST_F(LabelStoreTest, TextFollowsTheGraticuleOrItsOwnAngle) {
  eng.SetGraticuleCalculator(std::make_unique<SlantedGraticule>());
  AddPoint(Label(u"Oslo", pointClass));
  LabelObject(eng, 1).SetAngle(ToRadians(30.0));
  const struct {
    OrientationMode orientation;
    GraticuleAlignment alignment;
    bool keepUpright, isCJK;
    double angle;
  } cases[] = {
      {OrientationMode::Horizontal, GraticuleAlignment::None, true, true, -90},
      {OrientationMode::Horizontal, GraticuleAlignment::Curved, true, true, 0},
      {OrientationMode::Horizontal, GraticuleAlignment::Straight, true, false, -45},
      {OrientationMode::Horizontal, GraticuleAlignment::Straight, false, true, 45},
      {OrientationMode::OwnAngle, GraticuleAlignment::Straight, true, true, 30},
      {OrientationMode::AcrossOwnAngle, GraticuleAlignment::None, true, false, -60},
  };
  // The direction (-1, 1) is 135 degrees. Keeping the text upright makes it -45, and vertical
  // script takes off 90 to give 45. Curved alignment gives 0 even for vertical script, and an own
  // angle of 30 overrides the graticule. Across the own angle is 120, or -60 when upright.
  for (const auto& [orientation, alignment, keepUpright, isCJK, angle] : cases) {
    pointClass.orientationMode = orientation;
    pointClass.graticuleAlignment = alignment;
    pointClass.keepUpright = keepUpright;
    pointClass.isCJK = isCJK;
    EXPECT_NEAR(LabelGraticuleAngle(eng, 1, {50, 50}), angle, 1e-9);
  }
}

/// Its parallels rise twice as fast as they run.
struct SteepGraticule final : PondraEngine::GraticuleCalculator {
  Point2D GetGraticuleDirection(Point2D) override { return {1, 2}; }
  void GetGraticuleLine(Point2D point, double, int32_t, Polyline& line) override {
    line.Clear();
    for (const double step : {-1.0, 0.0, 1.0}) line.Append(point + GetGraticuleDirection(point) * step);
  }
};

// The quarter turn of vertical script is taken off in radians: a·180/π − 90 differs from it in the last digit here.
TEST_F(LabelStoreTest, VerticalScriptTurnsTheGraticuleDirectionInRadians) {
  eng.SetGraticuleCalculator(std::make_unique<SteepGraticule>());
  AddPoint(Label(u"Oslo", pointClass));
  pointClass.orientationMode = OrientationMode::Horizontal;
  pointClass.graticuleAlignment = GraticuleAlignment::Straight;
  pointClass.isCJK = true;
  // Compared exactly, not with a tolerance, because the order of the operations is what is tested.
  // The value is about 63.43 - 90, or -26.57 degrees.
  EXPECT_EQ(LabelGraticuleAngle(eng, 1, {50, 50}),
            (std::atan2(2.0, 1.0) - std::numbers::pi / 2) * (180.0 / std::numbers::pi));
}

}  // namespace
}  // namespace pondra
