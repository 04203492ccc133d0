#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/eng.h"
#include "engine/records/contour_slopes.h"
#include "engine/run/run_state.h"
#include "geometry/angle.h"
#include "model/features/feature_table.h"
#include "model/features/feature_tables.h"
#include "placement/contour/free_stretches.h"
#include "placement/contour/ladder/ladder_search.h"
#include "placement/contour/slope_queries.h"
#include "placement/contour/slopes.h"
#include "pondra/utf.h"
#include "support/plain_runs.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using namespace PondraEngine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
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

  const MapResult result = map.Place();
  EXPECT_THAT(result, HasNoOverlaps());
  for (const char16_t* text : {u"300", u"200", u"100", u"350", u"250", u"150"}) {
    EXPECT_THAT(result.Labels(text), SizeIs(1)) << ToUtf8(text);
  }
  for (const ResultLabel& label : result.placed) {
    const Point2D top = label.centre.x < 250.0 ? Point2D{120, 250} : Point2D{380, 250};
    EXPECT_LT(AngleBetween(UpOf(label), DirectionAngleDegrees(label.centre, top)), 25.0) << ToUtf8(label.text);
  }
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
  LineClass& longOnly = ContourClass(c_uphill, true);
  longOnly->SetMinFeatureLength(500.0, FeatureMeasure::Length);
  map.AddLine({{250, 200}, {450, 220}}, u"700", longOnly);
  map.AddLine({{300, 300}, {300, 300}}, u"800", contours);

  for (int run = 1; run <= 2; ++run) {
    const MapResult result = map.Place();
    EXPECT_THAT(result, HasNoOverlaps());
    for (const char16_t* text : {u"500", u"510", u"summit"}) EXPECT_THAT(result.Labels(text), SizeIs(1));
    EXPECT_FALSE(result.IsPlaced(u"9000"));
    EXPECT_FALSE(result.IsPlaced(u"700"));
    EXPECT_FALSE(result.IsPlaced(u"800"));
  }
}

TEST_P(Contours, LadderWeightsThatOverflowOrAreNoNumberEndSoundly) {
  for (const char16_t* weight : {u"1e300", u"-1e300", u"nan"}) {
    TestMap hill;
    hill.SetQuality(GetParam());
    LineClass& contours = hill.NewLineClass();
    contours->SetLineLabelType(LineLabelType::Contour);
    contours->CreateContourSettings(c_uphill, 90.0, true);
    contours->SetNamedPlacementProperty(u"contourWgtTotalLadderAngleScore", weight);
    for (int ring = 0; ring < 3; ++ring) {
      hill.AddLine(Circle(c_top, 50.0 + 30.0 * ring), std::u16string(1, u'1' + ring) + u"00", contours);
    }
    const MapResult result = hill.Place();
    EXPECT_THAT(result.placed, SizeIs(3)) << ToUtf8(weight);
    EXPECT_THAT(result, HasNoOverlaps());
  }
}

// Ladders tried over and over on nested hills, with labels that may clash where the hills meet, exercise the kept
// layouts, the choices taken again and the clear tests answered from what was noted; a plain run works each step.
TEST_P(Contours, APlainRunPlacesEveryLadderLabelAsAnOrdinaryOne) {
  LineClass& contours = ContourClass(c_uphill, true);
  AddHill({150, 250}, contours, {u"300", u"200", u"100"}, 25.0);
  AddHill({330, 250}, contours, {u"350", u"250", u"150"}, 25.0);
  map.AddLine({{10, 470}, {250, 440}, {490, 470}}, u"50", contours);

  const MapResult ordinary = map.Place();
  ASSERT_THAT(ordinary.placed, Not(IsEmpty()));
  const PlainRunsScope plainRuns;
  const MapResult plain = map.Place();
  EXPECT_EQ(LabelBoxes(plain.placed), LabelBoxes(ordinary.placed));
  EXPECT_EQ(LabelBoxes(plain.unplaced), LabelBoxes(ordinary.unplaced));
}

TEST_P(Contours, TheLastPassStillKeepsClearOfOtherLabels) {
  PointClass& towns = map.NewPointClass();
  towns->SetPlacementCode(PointPlacementCode::Centred);
  towns->SetNeverDelete(true);
  map.AddPoint({150, 250}, u"XXXXXXXX", towns);
  LineClass& contours = ContourClass(c_uphill, false);
  contours->SetNeverDelete(true);
  map.AddLine({{120, 250}, {180, 250}}, u"100", contours);

  const MapResult result = map.Place();
  EXPECT_TRUE(result.IsPlaced(u"XXXXXXXX"));
  EXPECT_FALSE(result.IsPlaced(u"100"));
}

TEST_P(Contours, ASingleContourIsLabelled) {
  map.AddLine(Circle(c_top, 80), u"100", ContourClass(c_uphill, true));
  EXPECT_THAT(map.Place().placed, ElementsAre(FollowsLine(Circle(c_top, 80), 3.0)));
}

TEST_P(Contours, TheFirstLabelsClassSaysWhetherRepeatsAreShuffled) {
  // Unshuffled, the first of equally good positions wins: the one in the middle of the contour.
  map.AddLine({{50, 250}, {450, 250}}, u"100", ContourClass(c_uphill, true))
      .AddLabel(u"100", ContourClass(c_uphill, false));
  const MapResult result = map.Place();
  ASSERT_THAT(result.Labels(u"100"), SizeIs(1));
  EXPECT_NEAR(result.Label(u"100").centre.x, 250.0, 4.0);
}

struct StretchCase {
  double interval;
  std::vector<NumberRange> placed;
  std::vector<NumberRange> tried;
  std::optional<NumberRange> fromStart;
  std::optional<NumberRange> fromEnd;
};

TEST(ContourStretches, KeepTheIntervalFromWhatIsPlacedFromEitherEnd) {
  const double nan = std::nan("");
  const StretchCase cases[] = {
      {10.0, {}, {}, NumberRange{0, 100}, NumberRange{0, 100}},
      {10.0, {{0, 30}}, {}, NumberRange{41, 90}, NumberRange{41, 90}},
      {10.0, {{40, 60}}, {}, NumberRange{10, 29}, NumberRange{71, 90}},
      {10.0, {{0, 30}}, {{41, 90}}, std::nullopt, std::nullopt},
      // Fifteen free slots have no room for both margins.
      {10.0, {{0, 40}, {56, 100}}, {}, std::nullopt, std::nullopt},
      {10.0, {{0, 40}, {56, 80}}, {}, std::nullopt, std::nullopt},
      // An interval that is not above 0 counts as none: only a free contour is given, and whole.
      {0.0, {}, {}, NumberRange{0, 100}, NumberRange{0, 100}},
      {0.0, {}, {{50, 50}}, std::nullopt, std::nullopt},
      {-40.0, {}, {}, NumberRange{0, 100}, NumberRange{0, 100}},
      {-40.0, {{99, 100}}, {}, std::nullopt, std::nullopt},
      {nan, {{10, 20}}, {}, std::nullopt, std::nullopt},
  };
  for (const StretchCase& test : cases) {
    PercentSlots placed;
    PercentSlots tried;
    for (const NumberRange range : test.placed) MarkPercents(placed, range);
    for (const NumberRange range : test.tried) MarkPercents(tried, range);
    PercentSlots fromEnd = placed;
    EXPECT_EQ(FindFreeStretchFromStart(test.interval, placed, tried), test.fromStart) << test.interval;
    EXPECT_EQ(FindFreeStretchFromEnd(test.interval, fromEnd, tried), test.fromEnd) << test.interval;
    if (!test.fromStart && test.interval > 0.0) {
      EXPECT_TRUE(placed.all() && fromEnd.all());
    }
  }
}

TEST(ContourStretches, MoveOnWhenALabelComesToRestWhereOneStandsAlready) {
  // A label at 50 percent and an interval of 10: the first stretch is 10 to 39. A label laid there that comes to rest
  // at 50 again uses the stretch up, so the next is 61 to 90 and then there is none.
  PercentSlots placed;
  PercentSlots tried;
  MarkLabelPlaced(placed, tried, {0, 100}, 50);
  EXPECT_TRUE(tried.none());
  EXPECT_EQ(FindFreeStretchFromStart(10.0, placed, tried), (NumberRange{10, 39}));
  MarkLabelPlaced(placed, tried, {10, 39}, 50);
  EXPECT_EQ(FindFreeStretchFromStart(10.0, placed, tried), (NumberRange{61, 90}));
  MarkLabelPlaced(placed, tried, {61, 90}, 50);
  EXPECT_EQ(FindFreeStretchFromStart(10.0, placed, tried), std::nullopt);

  // One that comes to rest in its stretch takes up its slot and no more.
  PercentSlots free;
  PercentSlots untried;
  MarkLabelPlaced(free, untried, {0, 100}, 30);
  EXPECT_EQ(FindFreeStretchFromStart(10.0, free, untried), (NumberRange{10, 19}));
  EXPECT_TRUE(untried.none());
}

TEST(ContourSlopes, ASecondRunStartsAfreshAndKnowsItsSummits) {
  TestMap map;
  LineClass& contours = map.NewLineClass();
  contours->SetLineLabelType(LineLabelType::Contour);
  for (const double radius : {50.0, 80.0}) map.AddLine(Circle(c_top, radius), radius < 60 ? u"300" : u"200", contours);
  Eng& eng = map.RunThrough(ProcessNumber::ConnectFeatures);
  std::vector<Slope>& slopes = eng.contourSlopes().m_slopes;
  const size_t count = slopes.size();
  ASSERT_GE(count, 1U);
  CalcSlopes(eng.featureTables().m_placementFtrTable->lineList(), slopes);
  EXPECT_EQ(slopes.size(), count);
  EXPECT_EQ(slopes.front().points.front().m_labId, 0);

  const SlopeSummitCheck summit = IsSlopeSummitAtLeast(eng, 0, 250.0);
  EXPECT_EQ(summit.summitHeight, 300.0);
  EXPECT_TRUE(summit.atLeast);
  EXPECT_FALSE(IsSlopeSummitAtLeast(eng, 0, 301.0).atLeast);
}

// Each step of a trace goes on to the nearest contour that it meets, whichever the map lists first.
TEST(ContourSlopes, ATraceCrossesTheContoursInTheOrderInWhichTheyLie) {
  TestMap map;
  LineClass& contours = map.NewLineClass();
  contours->SetLineLabelType(LineLabelType::Contour);
  for (const double y : {290.0, 200.0, 260.0, 230.0}) {
    const std::u16string height = ToUtf16(std::to_string(static_cast<int>(400.0 - (y - 200.0) / 30.0 * 100.0)));
    map.AddLine({{20, y}, {250, y + 8}, {480, y}}, height, contours);
  }
  const std::vector<Slope>& slopes = map.RunThrough(ProcessNumber::ConnectFeatures).contourSlopes().m_slopes;
  ASSERT_THAT(slopes, SizeIs(1));
  std::vector<double> heights;
  for (const LadderPoint& point : slopes.front().points) heights.push_back(point.m_height);
  EXPECT_THAT(heights, ElementsAre(400, 300, 200, 100));
}

// The same on contours of hundreds of segments, whose crossings lie far along them. Which way the slope then runs is
// not the point here.
TEST(ContourSlopes, ATraceCrossesLongContoursInTheOrderInWhichTheyLie) {
  constexpr int c_segments = 300;
  constexpr double c_wiggle = 0.4;  ///< Enough that simplifying keeps the segments, too little to turn a trace.
  TestMap map;
  LineClass& contours = map.NewLineClass();
  contours->SetLineLabelType(LineLabelType::Contour);
  for (const double y : {290.0, 200.0, 260.0, 230.0}) {
    TestMap::Points points;
    for (int step = 0; step <= c_segments; ++step) {
      const double x = 20.0 + 460.0 * step / c_segments;
      points.push_back({x, y + 8.0 * (1.0 - std::abs(x - 250.0) / 230.0) + (step % 2 == 1 ? c_wiggle : 0.0)});
    }
    map.AddLine(points, ToUtf16(std::to_string(static_cast<int>(400.0 - (y - 200.0) / 30.0 * 100.0))), contours);
  }
  const std::vector<Slope>& slopes = map.RunThrough(ProcessNumber::ConnectFeatures).contourSlopes().m_slopes;
  ASSERT_THAT(slopes, SizeIs(1));
  std::vector<double> heights;
  for (const LadderPoint& point : slopes.front().points) heights.push_back(point.m_height);
  EXPECT_THAT(heights, testing::AnyOf(ElementsAre(400, 300, 200, 100), ElementsAre(100, 200, 300, 400)));
}

/// The features of each slope that `CalcSlopes` finds, plainly or with its shortcuts.
std::vector<std::vector<int>> SlopeFeatures(Eng& eng, bool plain) {
  eng.runState().m_plain = plain;
  std::vector<Slope> slopes;
  CalcSlopes(eng.featureTables().m_placementFtrTable->lineList(), slopes);
  std::vector<std::vector<int>> features;
  for (const Slope& slope : slopes) {
    std::vector<int>& feature = features.emplace_back();
    for (const LadderPoint& point : slope.points) feature.push_back(point.m_ftrId);
  }
  return features;
}

// A trace from the middle of a contour goes a third of the map's diagonal along its normal. A contour that stands one
// step of the coordinates beyond that end lies apart from the search in exact terms, yet the meeting of the two lines,
// worked out in doubles, falls on the search's end. The runs that the search passes over are those that the plain
// search cannot meet either, so both find the same slopes.
TEST(ContourSlopes, ASearchPassesOverAContourOnlyWhereThePlainSearchMissesItToo) {
  const double reach = EnvelopeDiagonal(TestMap::c_defaultBounds) / 3.0;
  for (const double lean : {238.901, 239.273, 239.645}) {
    const Point2D start{250, 200};
    const Point2D end{lean, 300};
    const Point2D searchEnd = Midpoint(start, end) + ScaleVectorToLength(LeftNormal(end - start), reach);
    const double beyond = std::nextafter(searchEnd.x, -1e9);
    TestMap map;
    LineClass& contours = map.NewLineClass();
    contours->SetLineLabelType(LineLabelType::Contour);
    map.AddLine({start, end}, u"100", contours);
    map.AddLine({{beyond, searchEnd.y - 50}, {beyond, searchEnd.y + 50}}, u"200", contours);
    Eng& eng = map.RunThrough(ProcessNumber::ConnectFeatures);
    const std::vector<std::vector<int>> plain = SlopeFeatures(eng, true);
    EXPECT_EQ(SlopeFeatures(eng, false), plain) << "leaning to " << lean;
  }
}

// A trace from the hairpin's lower side meets its upper side, and just there the other contour, which runs along that
// side on the very same points and comes first on the map: of the two equally near crossings the trace takes the other
// contour's and goes on to the ring round them both. A search that is sure from its own contour that the trace ends
// must see that crossing as near as its own; so must one that knows where a search leaving the ring meets no line.
TEST(ContourSlopes, ATraceGoesOnOverAContourAsNearAsItsOwn) {
  TestMap map;
  LineClass& contours = map.NewLineClass();
  contours->SetLineLabelType(LineLabelType::Contour);
  map.AddLine({{350, 240}, {150, 240}, {150, 300}}, u"200", contours);
  map.AddLine({{150, 200}, {350, 200}, {350, 240}, {150, 240}}, u"100", contours);
  map.AddLine(Circle({250, 250}, 180), u"300", contours);
  Eng& eng = map.RunThrough(ProcessNumber::ConnectFeatures);
  const std::vector<std::vector<int>> plain = SlopeFeatures(eng, true);
  ASSERT_TRUE(std::ranges::any_of(plain, [](const std::vector<int>& slope) { return slope.size() == 3; }));
  EXPECT_EQ(SlopeFeatures(eng, false), plain);
}

// Tracks that wander and go back over themselves, as contours: each search crosses its own line again and again, near
// its start and farther on, and the others' lines too. Ending a trace early, or passing over a contour of the trace
// that the search is taken not to meet, must leave the slopes of a plain run.
TEST(ContourSlopes, TangledContoursGiveThePlainSlopes) {
  for (const uint32_t first : {1U, 2U, 3U, 4U, 5U, 6U}) {
    TestMap map;
    LineClass& contours = map.NewLineClass();
    contours->SetLineLabelType(LineLabelType::Contour);
    uint32_t seed = first;
    const auto next = [&seed] {
      seed = seed * 1664525U + 1013904223U;
      return static_cast<double>(seed >> 8) / static_cast<double>(1U << 24) - 0.5;
    };
    for (int line = 0; line < 3; ++line) {
      TestMap::Points points;
      Point2D at{150.0 + 60.0 * line, 250.0};
      double heading = 0.0;
      for (int step = 0; step < 300; ++step) {
        heading += 1.5 * next();
        at = at + Point2D{6.0 * std::cos(heading), 6.0 * std::sin(heading)};
        at = {std::clamp(at.x, 100.0, 400.0), std::clamp(at.y, 150.0, 350.0)};
        points.push_back(at);
      }
      map.AddLine(points, ToUtf16(std::to_string(100 * (line + 1))), contours);
    }
    Eng& eng = map.RunThrough(ProcessNumber::ConnectFeatures);
    const std::vector<std::vector<int>> plain = SlopeFeatures(eng, true);
    ASSERT_THAT(plain, Not(IsEmpty()));
    EXPECT_EQ(SlopeFeatures(eng, false), plain) << "seed " << first;
  }
}

TEST(LadderSearchWindows, RunAlongTheLastContourFirst) {
  LadderSearchWindow window;
  ResetLadderSearchWindow(window);
  std::vector<std::pair<double, double>> visited{{window.x, window.y}};
  while (AdvanceLadderSearch(window, 50.0, 60.0)) visited.emplace_back(window.x, window.y);
  EXPECT_THAT(visited, ElementsAre(std::pair{0.0, 0.0}, std::pair{50.0, 0.0}, std::pair{100.0, 0.0},
                                   std::pair{0.0, 60.0}, std::pair{50.0, 60.0}, std::pair{100.0, 60.0}));

  // The second attempt looks only at the best ladder of the first.
  window.xmin = window.xmax = 25.0;
  window.ymax = 75.0;
  SetLadderSearchPoint(window, 25.0, 75.0);
  EXPECT_FALSE(AdvanceLadderSearch(window, 10.0, 10.0));
  EXPECT_FALSE(IsLadderFound({-1.0, -1.0}));
  EXPECT_FALSE(IsLadderFound({30.0, -1.0}));
  EXPECT_TRUE(IsLadderFound({0.0, 0.0}));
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
