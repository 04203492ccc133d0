// Whole runs: labels of areas, inside them and round them.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "support/plain_runs.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using namespace testing;

/// A rectangle of `length` by `width` about `centre`, its long axis turned by `degrees`.
TestMap::Points TiltedRectangle(Point2D centre, double length, double width, double degrees) {
  // `along` and `across` run from the centre to the sides: 200 by 40 turned by 30 gives (86.6, 50)
  // and (-10, 17.3). The corners follow each other round, and the first is repeated to close the
  // ring.
  const double radians = degrees * std::numbers::pi / 180.0;
  const Point2D along{std::cos(radians) * length / 2, std::sin(radians) * length / 2};
  const Point2D across{-std::sin(radians) * width / 2, std::cos(radians) * width / 2};
  return {centre - along - across, centre + along - across, centre + along + across, centre - along + across,
          centre - along - across};
}

constexpr Point2D c_bowCentre{250, 100};

/// The points at `radius` round `c_bowCentre` from `fromDegrees` to `toDegrees`.
TestMap::Points Arc(double radius, double fromDegrees, double toDegrees) {
  // Forty chords need 41 points, hence `<=` in the loop; from 20 to 160 degrees a step is 3.5.
  // When `fromDegrees` is the larger the arc runs backwards, which `Bow` relies on.
  constexpr int c_segments = 40;
  TestMap::Points points;
  for (int step = 0; step <= c_segments; ++step) {
    const double radians = (fromDegrees + (toDegrees - fromDegrees) * step / c_segments) * std::numbers::pi / 180.0;
    points.push_back({c_bowCentre.x + radius * std::cos(radians), c_bowCentre.y + radius * std::sin(radians)});
  }
  return points;
}

/// A bow between two arcs, open downwards, whose middle line is the arc at `radius`.
TestMap::Points Bow(double radius, double halfWidth) {
  // The outer arc runs one way and the inner one back, so they join at the two short ends and the
  // ring does not cross itself. A radius of 150 and a half width of 20 give arcs at 170 and 130.
  TestMap::Points ring = Arc(radius + halfWidth, 20, 160);
  const TestMap::Points inner = Arc(radius - halfWidth, 160, 20);
  ring.insert(ring.end(), inner.begin(), inner.end());
  ring.push_back(ring.front());
  return ring;
}

/// How far the nearest character lies from the box; 0 when one touches or overlaps it.
double GapToBox(const ResultLabel& label, const Envelope& box) {
  // A label without characters keeps INFINITY, so that an upper bound on the gap fails for it
  // instead of passing unnoticed.
  double gap = INFINITY;
  for (const Quad& character : label.InkBoxes()) {
    // A turned character is measured by the upright box round its corners, which is larger than
    // the character. The gap can therefore come out too small, but not too large.
    Envelope extent = c_emptyEnvelope;
    for (const Point2D corner : character.corners) extent = UnionEnvelope(extent, corner);
    // The 0.0 takes over on an axis where the two overlap. A character that starts at y = 233,
    // straight above a box ending at 230, has dx = 0 and dy = 3, so its gap is 3.
    const double dx = std::max({box.xmin - extent.xmax, extent.xmin - box.xmax, 0.0});
    const double dy = std::max({box.ymin - extent.ymax, extent.ymin - box.ymax, 0.0});
    gap = std::min(gap, std::hypot(dx, dy));
  }
  return gap;
}

TEST(AreaLabels, KeepInsideTheAreaAndOutOfItsHoles) {
  // The hole leaves a frame 50 wide. At 6 to a character the name is about 54 wide, so a level
  // label belongs above or below the hole, while a turned one may also run up the sides.
  const TestMap::Points ring = RingOf({100, 100, 400, 400});
  const Envelope hole{150, 150, 350, 350};
  for (const AreaPlacementCode code :
       {AreaPlacementCode::Horizontal, AreaPlacementCode::Straight, AreaPlacementCode::Curved}) {
    TestMap map;
    map.areaClass()->SetPlacementCode(code);
    map.AddArea(ring, u"Lake Bled", {RingOf(hole)});
    const ResultLabel label = map.Place().Label(u"Lake Bled");
    EXPECT_THAT(label, AllOf(IsInsideRing(ring), IsClearOf(hole))) << static_cast<int>(code);
  }
}

TEST(AreaLabels, KeepToThePartOfTheAreaThatIsOnTheMap) {
  const TestMap::Points ring = RingOf({-300, 100, 120, 300});
  TestMap map;
  map.AddArea(ring, u"Ardennes");
  const ResultLabel label = map.Place().Label(u"Ardennes");
  EXPECT_THAT(label, AllOf(IsInsideRing(ring), IsInside(TestMap::c_defaultBounds)));
}

TEST(AreaLabels, OfAnAreaThatCoversTheMapAndRetracesItselfAtTheEdgeStayOnTheMapAndOutOfItsLake) {
  const TestMap::Points spike{{200, 500}, {200, 250}};
  // Both outlines pass twice along one line. The first goes in from (-50, 250) to (200, 250),
  // round the lake and out by the same cut; the second goes down x = 200 from the top edge and
  // straight back. The spike encloses nothing, but the label must still keep off it.
  const struct {
    const char* name;
    TestMap::Points ring;
    Matcher<ResultLabel> clearOf;
  } cases[] = {
      {"a lake joined to the outline by a cut",
       {{-50, -50},
        {550, -50},
        {550, 550},
        {-50, 550},
        {-50, 250},
        {200, 250},
        {200, 350},
        {300, 350},
        {300, 150},
        {200, 150},
        {200, 250},
        {-50, 250},
        {-50, -50}},
       IsClearOf(Envelope{200, 150, 300, 350})},
      {"a spike to the edge and back",
       {{-50, -50}, {550, -50}, {550, 550}, {200, 550}, {200, 250}, {200, 550}, {-50, 550}},
       IsClearOfLine(spike)},
  };
  for (const auto& [name, ring, clearOf] : cases) {
    TestMap map;
    map.AddArea(ring, u"Atlantis");
    const MapResult result = map.Place();
    ASSERT_TRUE(result.IsPlaced(u"Atlantis")) << name;
    EXPECT_THAT(result.Label(u"Atlantis"), AllOf(IsInside(TestMap::c_defaultBounds), clearOf)) << name;
  }
}

TEST(AreaLabels, FollowTheLongAxisOfTiltedAreas) {
  struct Case {
    Point2D centre;
    double degrees;
  };
  // The centres are 141 apart, more than twice the 60 used below to match a label to its area, so
  // no label can be matched to both.
  const Case cases[] = {{{250, 250}, 30}, {{150, 150}, -40}};
  TestMap map;
  map.areaClass()->SetPlacementCode(AreaPlacementCode::Straight);
  for (const Case& area : cases) map.AddArea(TiltedRectangle(area.centre, 200, 40, area.degrees), u"Tilted");
  const std::vector<ResultLabel> labels = map.Place().Labels(u"Tilted");
  ASSERT_THAT(labels, SizeIs(2));
  for (const Case& area : cases) {
    const auto inside = std::ranges::find_if(
        labels, [&](const ResultLabel& label) { return PointDistance(label.centre, area.centre) < 60.0; });
    ASSERT_NE(inside, labels.end()) << area.degrees;
    EXPECT_THAT(*inside, IsInsideRing(TiltedRectangle(area.centre, 200, 40, area.degrees)));
    EXPECT_NEAR(inside->angleDegrees, area.degrees, 3.0);
  }
}

TEST(AreaLabels, BendAlongTheMiddleOfACrescent) {
  // The band runs from radius 130 to 170. The tolerance of 8 round the middle arc is less than
  // half of the 20 to either bank, so staying inside the ring is not enough.
  const TestMap::Points ring = Bow(150, 20);
  TestMap map;
  map.areaClass()->SetPlacementCode(AreaPlacementCode::Curved);
  map.AddArea(ring, u"Crescent Bay");
  const ResultLabel label = map.Place().Label(u"Crescent Bay");
  EXPECT_THAT(label, AllOf(IsInsideRing(ring), FollowsLine(Arc(150, 20, 160), 8.0)));
}

// 40 by 30 has a diagonal of 50, so the name below, in one line and at full size, fits at no
// angle.
constexpr Envelope c_pond{200, 200, 240, 230};
constexpr std::u16string_view c_longName = u"Lake Winnipesaukee";  // 108 wide: far more than the pond.

/// Both searches close in on the first place clear of the pond: round the outline to a tenth of a step, which is an
/// eighth of the label's width, and on one side to a percent of the label's width and the pond's.
constexpr double c_searchPrecision = 0.01 * (108 + 40);

TEST(AreaLabels, TooLargeForTheirAreaGoOutsideWithoutTouchingItWhereTheClassAllows) {
  // The label is held from both sides: clear of the pond grown by the offset, yet nearer than the
  // offset plus 1.48. At 4 the grown box is 196 to 244 by 196 to 234, and the gap must stay below
  // 5.48.
  for (const double offset : {0.0, 4.0}) {
    for (const AreaPlacementCode code : {AreaPlacementCode::Outside, AreaPlacementCode::HorizontalOrOutside,
                                         AreaPlacementCode::StraightOrOutside, AreaPlacementCode::CurvedOrOutside}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(code) << " at " << offset);
      TestMap map;
      map.areaClass()->SetPlacementCode(code);
      map.areaClass()->SetOffset({.offset = offset});
      map.AddArea(RingOf(c_pond), c_longName);
      const MapResult result = map.Place();
      ASSERT_TRUE(result.IsPlaced(c_longName));
      const ResultLabel label = result.Label(c_longName);
      EXPECT_THAT(label, IsClearOf(GrowEnvelope(c_pond, offset, offset)));
      EXPECT_LT(GapToBox(label, c_pond), offset + c_searchPrecision);
    }
  }
}

// A label that finds no room round its area at any offset and size is tried a second time with its leaders weighed at
// 0, and each try ends at the offset that came nearest. An ordinary run leaves out what cannot change its end: the
// second try without leaders, and the return to the nearest offset before a second try. A plain run makes them.
TEST(AreaLabels, RetriedRoundACrowdedAreaEndAsInAPlainRun) {
  for (const bool callouts : {false, true}) {
    SCOPED_TRACE(callouts ? "callouts" : "no leaders");
    TestMap map;
    map.areaClass()->SetPlacementCode(AreaPlacementCode::Outside);
    if (callouts) {
      map.areaClass()->SetOffset({.offset = 2.0, .offsetRange = 80.0});
      map.areaClass().SetBox(
          {.type = PondraEngine::BoxType::SimpleCallout, .calloutSize = 1.0, .leaderTolerance = 10.0});
    }
    PointClass& crowd = map.NewPointClass();
    // Centred on their points and never deleted, the crowd's labels neither move aside nor give
    // way, so it is the pond's label that has to fail.
    crowd->SetPlacementCode(PointPlacementCode::Centred);
    crowd->SetNeverDelete(true);
    // Rows of texts far wider than the map, whose symbols stand well away from the pond.
    const std::u16string wide(70, u'W');
    for (double y = 5.0; y < 500.0; y += 10.0) {
      for (const double x : {60.0, 440.0}) map.AddPoint({x, y}, wide, crowd);
    }
    map.AddArea(RingOf(c_pond), c_longName);

    const MapResult ordinary = map.Place();
    EXPECT_FALSE(ordinary.IsPlaced(c_longName));
    // Declared after the ordinary run so that it covers the second run only. It ends with the loop
    // body, before the next round makes its own ordinary run.
    const PlainRunsScope plainRuns;
    const MapResult plain = map.Place();
    EXPECT_EQ(LabelBoxes(plain.placed), LabelBoxes(ordinary.placed));
    // The pond's label is among the unplaced, so this is the line that compares where its tries
    // ended.
    EXPECT_EQ(LabelBoxes(plain.unplaced), LabelBoxes(ordinary.unplaced));
  }
}

TEST(AreaLabels, OutsideKeepTheirOffsetFromTheOuterEdgeOfTheOutline) {
  // The outline is 10 wide, centred on the ring: its outer edge lies 5 beyond it.
  constexpr double c_halfOutline = 5.0;
  constexpr double c_offset = 2.0;
  TestMap map;
  map.areaClass()->SetPlacementCode(AreaPlacementCode::Outside);
  map.areaClass()->SetOffset({.mode = OffsetMode::FromSymbolEdge, .offset = c_offset});
  map.AddArea(RingOf(c_pond), c_longName).SetSymbol(map.eng().CreateAreaSymbol(c_halfOutline));
  const MapResult result = map.Place();
  ASSERT_TRUE(result.IsPlaced(c_longName));
  const ResultLabel label = result.Label(c_longName);
  // `GapToBox` and `c_pond` know only the ring, so the half outline is added to the offset: 5 + 2
  // = 7. The label must keep out of 193 to 247 by 193 to 237 and still come within 8.48 of the
  // ring.
  const double gap = c_halfOutline + c_offset;
  EXPECT_THAT(label, IsClearOf(GrowEnvelope(c_pond, gap, gap)));
  EXPECT_LT(GapToBox(label, c_pond), gap + c_searchPrecision);
}

TEST(AreaLabels, TooLargeForTheirAreaAreUnplacedWhereTheClassKeepsThemInside) {
  for (const AreaPlacementCode code : {AreaPlacementCode::Horizontal, AreaPlacementCode::Straight}) {
    TestMap map;
    map.areaClass()->SetPlacementCode(code);
    map.AddArea(RingOf(c_pond), c_longName);
    const MapResult result = map.Place();
    EXPECT_FALSE(result.IsPlaced(c_longName)) << static_cast<int>(code);
  }
}

TEST(AreaLabels, TooLargeForTheirAreaAreStackedOrReduced) {
  struct Case {
    const char* what;
    Envelope area;
    std::function<void(AreaClass&)> setUp;
    std::function<void(const ResultLabel&)> check;
  };
  // Each area is too narrow for the 90 of the name. In 70 by 40 it fits in two lines, as `Great
  // Bear` is 60 wide; in 80 by 30 the text has to shrink to 8/9 of its size or less.
  const Case cases[] = {
      {"stacked",
       {200, 200, 270, 240},
       [](AreaClass& c) { c.Stack(); },
       [](const ResultLabel& label) { EXPECT_THAT(label.lines, SizeIs(Ge(2u))); }},
      {"reduced",
       {200, 200, 280, 230},
       [](AreaClass& c) {
         c->SetMinReductionFactor(6.0);
         c->SetReductionStep(1.0);
       },
       [](const ResultLabel& label) { EXPECT_LT(label.fontSize, test_font::c_size); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    TestMap map;
    test.setUp(map.areaClass());
    map.AddArea(RingOf(test.area), u"Great Bear Lake");  // 90 wide.
    const MapResult result = map.Place();
    ASSERT_TRUE(result.IsPlaced(u"Great Bear Lake"));
    const ResultLabel label = result.Label(u"Great Bear Lake");
    EXPECT_THAT(label, IsInsideRing(RingOf(test.area)));
    test.check(label);
  }
}

TEST(AreaLabels, TakeTheFixedPlaceOfTheirClass) {
  constexpr Envelope c_field{100, 100, 400, 400};
  struct Case {
    AreaPosition place;
    Envelope part;  ///< Of the area, which holds the label.
  };
  const Case cases[] = {{AreaPosition::UpperLeft, {100, 250, 250, 400}},
                        {AreaPosition::Bottom, {150, 100, 350, 200}},
                        {AreaPosition::Right, {250, 200, 400, 300}}};
  for (const Case& test : cases) {
    TestMap map;
    map.areaClass()->SetPlacementCode(AreaPlacementCode::FixedHorizontal);
    // The ranks are indexed by `AreaPosition`. The tested place gets 1 and the other eight stay 0,
    // so a label anywhere else shows that its rank was not followed.
    std::vector<int32_t> ranks(9, 0);
    ranks[static_cast<int>(test.place)] = 1;
    map.areaClass()->SetPositionRanks(ranks);
    map.AddArea(RingOf(c_field), u"Field");
    EXPECT_THAT(map.Place().Label(u"Field"), IsInside(test.part)) << static_cast<int>(test.place);
  }
}

TEST(AreaLabels, SpreadTheirLettersAcrossTheArea) {
  const TestMap::Points ring = RingOf({100, 230, 400, 270});
  TestMap map;
  map.areaClass()->SetStretchCharSpacing(true);
  map.AddArea(ring, u"Sahara");  // 36 wide.
  const ResultLabel label = map.Place().Label(u"Sahara");
  EXPECT_THAT(label, IsInsideRing(ring));
  // Six letters have five gaps. To widen 36 to more than 150 each gap has to gain about 23, so a
  // trace of spacing does not pass.
  EXPECT_GT(label.characterSpacing, 0.0);
  EXPECT_GT(EnvelopeWidth(label.bounds), 150.0);
}

TEST(AreaLabels, OverrunTheirAreaWhereTheClassAllows) {
  TestMap map;
  // The name needs 108 where the area is 100 wide, so it runs 4 past each side when centred. It
  // may overrun, but its centre must stay within 10 of the area's.
  map.areaClass()->SetMaxOverrun(20.0);
  map.AddArea(RingOf({200, 200, 300, 240}), c_longName);
  const MapResult result = map.Place();
  ASSERT_TRUE(result.IsPlaced(c_longName));
  EXPECT_THAT(result.Label(c_longName), IsCentredAt({250, 220}, 10.0));
}

TEST(AreaLabels, FollowARiverAlongItsBanks) {
  TestMap::Points middle;
  for (int step = 0; step <= 30; ++step) middle.push_back({100.0 + 10 * step, 250 + 20 * std::sin(step / 6.0)});
  // The upper bank runs from left to right and the lower one back, so the ring does not cross
  // itself. The banks are shifted straight up and down: the channel is 24 high throughout, and a
  // little narrower across the flow where it slopes.
  TestMap::Points ring;
  constexpr double c_halfChannel = 12.0;
  for (const Point2D point : middle) ring.push_back(point + Point2D{0, c_halfChannel});
  for (auto point = middle.rbegin(); point != middle.rend(); ++point)
    ring.push_back(*point - Point2D{0, c_halfChannel});
  ring.push_back(ring.front());
  TestMap map;
  map.areaClass()->SetPlacementCode(AreaPlacementCode::Curved);
  map.areaClass()->SetAreaMode(AreaMode::River);
  map.AddArea(ring, u"Rhine");
  const MapResult result = map.Place();
  // The label bends with a bank, within the channel.
  EXPECT_THAT(result.Label(u"Rhine"), AllOf(IsInsideRing(ring), FollowsLine(middle, c_halfChannel)));
}

TEST(AreaLabels, KeepClearOfAnAreaThatIsSmallerThanThemselves) {
  constexpr Envelope c_tiny{250, 250, 253, 252};
  for (const bool stacked : {false, true}) {
    for (const bool crowded : {false, true}) {
      SCOPED_TRACE(testing::Message() << "stacked " << stacked << ", crowded " << crowded);
      TestMap map;
      map.areaClass()->SetPlacementCode(AreaPlacementCode::Outside);
      if (stacked) map.areaClass().Stack();
      map.AddArea(RingOf(c_tiny), u"San Marino");
      // A town just above it takes the place that the class prefers.
      if (crowded) map.AddPoint({252, 262}, u"Rimini");
      const MapResult result = map.Place();
      ASSERT_TRUE(result.IsPlaced(u"San Marino"));
      // This takes the box round the whole label, not its characters: an area of 3 by 2 could lie
      // in a gap between letters or lines and still count as clear of each character.
      EXPECT_TRUE(EnvelopesDisjoint(result.Label(u"San Marino").bounds, c_tiny));
    }
  }
}

}  // namespace
}  // namespace pondra
