#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/angle.h"
#include "placement/contour/contour_slopes.h"
#include "placement/contour/free_stretches.h"
#include "placement/contour/ladder/ladder_search.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using namespace PondraEngine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr Point2D c_top{250, 250};
constexpr int32_t c_uphill = 0;
constexpr int32_t c_onPage = 1;

TestMap::Points Circle(Point2D centre, double radius, bool clockwise = false) {
  TestMap::Points ring;
  for (int degrees = 0; degrees < 360; degrees += 10) {
    ring.push_back(centre + RotateVector({radius, 0.0}, ToRadians(clockwise ? -degrees : degrees)));
  }
  ring.push_back(ring.front());
  return ring;
}

/// The direction in which the label's top points.
double UpOf(const ResultLabel& label) { return label.angleDegrees + 90.0; }

class Contours : public testing::TestWithParam<int32_t> {
 protected:
  Contours() { map.SetQuality(GetParam()); }

  LineClass& ContourClass(int32_t alignment, bool ladders, LinePlacementCode form = LinePlacementCode::Straight) {
    LineClass& contours = map.NewLineClass();
    contours->SetLineLabelType(LineLabelType::Contour);
    contours->SetPlacementCode(form);
    contours->CreateContourSettings(alignment, 90.0, ladders);
    return contours;
  }

  /// Three contours, of which the middle one runs the other way round.
  void AddHill(Point2D top, LineClass& contours, const std::array<std::u16string, 3>& heights, double gap = 30.0) {
    for (size_t ring = 0; ring < heights.size(); ++ring) {
      map.AddLine(Circle(top, 50.0 + gap * static_cast<double>(ring), ring == 1), heights[ring], contours);
    }
  }

  TestMap map;
};

INSTANTIATE_TEST_SUITE_P(AtEachQuality, Contours, testing::Values(1, 3));

TEST_P(Contours, AHillGetsALadderToTheSouthWithTheTopsUphill) {
  AddHill(c_top, ContourClass(c_uphill, true), {u"300", u"200", u"100"});
  const MapResult result = map.Place();
  ASSERT_THAT(result.placed, SizeIs(3));
  EXPECT_THAT(result.unplaced, IsEmpty());

  const double ladder = DirectionAngleDegrees(c_top, result.Label(u"200").centre);
  EXPECT_LE(AngleBetween(ladder, 270.0), 46.0);
  for (const ResultLabel& label : result.placed) {
    // A ladder may begin on the far side of the top.
    const double offLadder = AngleBetween(DirectionAngleDegrees(c_top, label.centre), ladder);
    EXPECT_LT(label.text == u"300" ? std::min(offLadder, 180.0 - offLadder) : offLadder, 15.0);
    EXPECT_LT(AngleBetween(UpOf(label), DirectionAngleDegrees(label.centre, c_top)), 15.0);
  }
}

TEST_P(Contours, CurvedLabelsInAPitFaceOutwards) {
  AddHill(c_top, ContourClass(c_uphill, true, LinePlacementCode::Curved), {u"100", u"200", u"300"});
  const MapResult result = map.Place();
  ASSERT_THAT(result.placed, SizeIs(3));
  for (const ResultLabel& label : result.placed) {
    EXPECT_LT(AngleBetween(UpOf(label), DirectionAngleDegrees(c_top, label.centre)), 25.0);
  }
}

TEST_P(Contours, RepeatsKeepTheirIntervalAndCanStayUprightOnThePage) {
  constexpr double interval = 150.0;
  LineClass& contours = ContourClass(c_onPage, false);
  contours->SetRepeat(true);
  contours->SetRepeatInterval(interval);
  for (const double y : {200.0, 240.0})
    map.AddLine({{490, y}, {250, y + 10}, {10, y}}, y < 220 ? u"200" : u"100", contours);

  const MapResult result = map.Place();
  for (const char16_t* height : {u"100", u"200"}) {
    const std::vector<ResultLabel> labels = result.Labels(height);
    EXPECT_GE(labels.size(), 2U);
    for (size_t i = 0; i < labels.size(); ++i) {
      EXPECT_LT(std::abs(labels[i].angleDegrees), 5.0);
      for (size_t j = 0; j < i; ++j) EXPECT_GE(PointDistance(labels[i].centre, labels[j].centre), interval);
    }
  }
}

TEST_P(Contours, OnAnOpenSlopeTheTopsFaceTheHigherContour) {
  LineClass& contours = ContourClass(c_uphill, true);
  const std::array<std::u16string, 3> heights{u"300", u"200", u"100"};
  for (size_t step = 0; step < heights.size(); ++step) {
    const double y = 200.0 + 40.0 * static_cast<double>(step);
    map.AddLine({{20, y}, {250, y + 8}, {480, y}}, heights[step], contours);
  }
  const MapResult result = map.Place();
  ASSERT_THAT(result.placed, SizeIs(3));
  for (const ResultLabel& label : result.placed) EXPECT_LT(AngleBetween(UpOf(label), 270.0), 5.0);
}

TEST_P(Contours, EachOfTwoHillsHasItsOwnSlope) {
  LineClass& contours = ContourClass(c_uphill, true);
  AddHill({120, 250}, contours, {u"300", u"200", u"100"}, 20.0);
  AddHill({380, 250}, contours, {u"350", u"250", u"150"}, 20.0);
  std::vector<std::vector<double>> heights;
  for (const Slope& slope : map.RunThrough(ProcessNumber::ConnectFeatures).contourSlopes().m_slopes) {
    heights.emplace_back();
    for (const LadderPoint& point : slope.points) heights.back().push_back(point.m_height);
  }
  EXPECT_THAT(heights, testing::UnorderedElementsAre(ElementsAre(300, 200, 100), ElementsAre(350, 250, 150)));
}

TEST_P(Contours, OddContoursEndSoundlyAndAlikeInASecondRun) {
  LineClass& contours = ContourClass(c_uphill, true);
  LineClass& withoutSettings = map.NewLineClass();
  withoutSettings->SetLineLabelType(LineLabelType::Contour);
  withoutSettings->SetRepeat(true);
  withoutSettings->SetRepeatInterval(-40.0);
  map.AddLine(Circle({100, 100}, 60), u"500", contours);
  map.AddLine(Circle({100, 100}, 60), u"510", contours);
  map.AddLine(Circle({380, 380}, 60), u"summit", withoutSettings);
  map.AddLine({{300, 100}, {304, 100}}, u"9000", contours);

  for (int run = 1; run <= 2; ++run) {
    const MapResult result = map.Place();
    EXPECT_THAT(result, HasNoOverlaps());
    for (const char16_t* text : {u"500", u"510", u"summit"}) EXPECT_THAT(result.Labels(text), SizeIs(1));
    EXPECT_FALSE(result.IsPlaced(u"9000"));
  }
}

TEST_P(Contours, ASingleContourIsLabelled) {
  map.AddLine(Circle(c_top, 80), u"100", ContourClass(c_uphill, true));
  EXPECT_THAT(map.Place().placed, ElementsAre(FollowsLine(Circle(c_top, 80), 3.0)));
}

TEST(ContourStretches, KeepTheIntervalFromWhatIsPlaced) {
  PercentSlots placed;
  PercentSlots tried;
  EXPECT_EQ(FindFreeStretchFromStart(10.0, placed, tried), (NumberRange{0, 100}));
  MarkPercents(placed, {15, 30});
  EXPECT_EQ(FindFreeStretchFromStart(10.0, placed, tried), (NumberRange{41, 90}));
  EXPECT_TRUE(placed[0]);
  MarkPercents(tried, {41, 90});
  EXPECT_EQ(FindFreeStretchFromStart(10.0, placed, tried), std::nullopt);
  EXPECT_EQ(FindFreeStretchFromStart(0.0, placed = {}, tried), std::nullopt);
}

TEST(LadderWindows, WidenAndWrapThroughEast) {
  EXPECT_TRUE(LadderAngleLimits(4, 0).Holds(10.0));
  EXPECT_TRUE(LadderAngleLimits(4, 0).Holds(315.0));
  EXPECT_FALSE(LadderAngleLimits(4, 0).Holds(50.0));
  EXPECT_TRUE(LadderAngleLimits(4, 1).Holds(50.0));
  EXPECT_FALSE(LadderAngleLimits(1, 3).Holds(170.0));
  EXPECT_TRUE(LadderAngleLimits(1, 4).Holds(90.0));
}

}  // namespace
}  // namespace pondra
