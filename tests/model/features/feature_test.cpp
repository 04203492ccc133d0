/*
 * Checks what line and area features report about their geometry, and how labels and symbols
 * decide joining and plot order. The fixture's helpers make the features, and the tests then
 * replace, transform or offset the geometry and look at what comes back. Two sorts of state matter
 * here: geometry set aside by a scope, which returns when the scope ends, and offset outlines that
 * a line works out once and hands back later.
 */
#include <climits>
#include <numbers>

#include "feature_fixture.h"
#include "geometry/map_transform.h"
#include "model/features/joinability.h"

namespace pondra {
namespace {

using std::numbers::pi;
using Features = FeatureFixture;

TEST_F(Features, PushesNestAndLeadersKeepToTheTrueGeometry) {
  AreaFeature& area = AddArea(BoxRing({10, 10, 30, 30}), {BoxRing({15, 15, 20, 20})});
  const Points original = VerticesOf(area);
  {
    // The scopes nest. The inner one gives back the box from 0 to 40 that was set after the outer
    // one began, and the outer one gives back the original ring together with its cleared hole.
    const ScopedGeometry outer(area);
    area.SetGeometry(Path::FromPointVector(BoxRing({0, 0, 40, 40})));
    area.holes().clear();
    {
      const ScopedGeometry inner(area);
      area.Transform({.tx = 5.0});
      EXPECT_EQ(FeatureEnvelope(area), (Envelope{5, 0, 45, 40}));
      // The envelope follows the box moved to 5 to 45, but the nearest point is still measured on
      // the original ring, whose right side is at x = 30.
      EXPECT_EQ(NearestPointOnPolyline(area, {50, 20}), (Point2D{30, 20}));
    }
    EXPECT_EQ(FeatureEnvelope(area), (Envelope{0, 0, 40, 40}));
  }
  EXPECT_EQ(VerticesOf(area), original);
  ASSERT_EQ(area.holes().size(), 1u);
  EXPECT_EQ(area.holes()[0].Envelope(), (Envelope{15, 15, 20, 20}));
}

TEST_F(Features, TheNearestPointOfALineIsOnTheEarlierOfTwoEqualSegments) {
  const LineFeature& line = Line({{0, 0}, {10, 0}, {10, 10}});
  // The point (5, 5) is 5 away from both segments, so the order of the segments has to decide. The
  // other two points lie beyond the ends and are held to the end vertices.
  EXPECT_EQ(NearestPointOnFeature(line, {5, 5}, nullptr), (Point2D{5, 0}));
  EXPECT_EQ(NearestPointOnFeature(line, {-3, 1}, nullptr), (Point2D{0, 0}));
  EXPECT_EQ(NearestPointOnFeature(line, {11, 20}, nullptr), (Point2D{10, 10}));
}

TEST_F(Features, AnOffsetOutlineRunsBesideTheLineUntilTheUnitsChange) {
  LineFeature& line = Line({{0, 0}, {50, 0}, {50, 50}});
  EXPECT_EQ(line.GetOffsetOutlineFrom(0.0, 2, Shortcuts::Take).points(), VerticesOf(line));
  // Left of a line going right is up, and left of a line going up is towards smaller x, so an
  // offset of 2 starts at (0, 2) and ends at x = 50 - 2 = 48.
  const Polyline left = line.GetOffsetOutlineFrom(2.0, 0, Shortcuts::Take);
  EXPECT_THAT(left.First(), IsAt({0, 2}));
  EXPECT_THAT(left.Last(), IsAt({48, 50}));

  line.SetGeometry(Path::FromPointVector(Points{{0, 10}, {50, 10}}));
  // Setting a geometry leaves the kept outline alone, so the old points come back although the
  // line now lies at y = 10. A transform drops it, and the next outline starts at 10 + 10 + 2 =
  // 22.
  EXPECT_EQ(line.GetOffsetOutlineFrom(2.0, 0, Shortcuts::Take).points(), left.points());
  line.Transform({.ty = 10.0});
  EXPECT_THAT(line.GetOffsetOutlineFrom(2.0, 0, Shortcuts::Take).First(), IsAt({0, 22}));
}

TEST_F(Features, ASmoothedOutlineLosesTheWigglesAndKeepsTheEnds) {
  const LineFeature& line = Line({{0, 0}, {10, 1}, {20, -1}, {30, 1}, {40, 0}});
  line.GetOffsetOutlineFrom(4.0, 0, Shortcuts::Take);  // The two kinds of outline must not be taken for each other.
  const Polyline& smoothed = line.GetOffsetOutline(4.0, Shortcuts::Take);
  EXPECT_THAT(smoothed.First(), IsAt({0, 0}));
  EXPECT_THAT(smoothed.Last(), IsAt({40, 0}));
  // The zigzag is about 40.5 long, so a length of 40 between the same ends means a straight line.
  EXPECT_NEAR(PolylineLength(smoothed), 40.0, 1e-9);
}

TEST_F(Features, KnowTheirEndsAndTheDirectionsThere) {
  const LineFeature& line = Line({{0, 0}, {0, 0}, {0, -5}});
  // The repeated first point is dropped. If it were kept, the first segment would have no length
  // and so no direction.
  EXPECT_EQ(line.geometry().count(), 2);
  // Directions point from the end into the line: down at the start, up at the far end. A point
  // 0.005 off still counts as the end.
  EXPECT_DOUBLE_EQ(GetFeatureEndDirection(line, {0.005, 0}), 1.5 * pi);
  EXPECT_DOUBLE_EQ(GetFeatureEndDirection(line, {0, -5}), 0.5 * pi);
  EXPECT_EQ(GetFeatureEndDirection(line, {3, 3}), 0.0);
  EXPECT_EQ(line.GetOppositeEnd({0, -5}), (Point2D{0, 0}));
  EXPECT_EQ(line.GetOppositeEnd({0, 0}), (Point2D{0, -5}));
  EXPECT_FALSE(line.GetOppositeEnd({0.01, 0}));
}

TEST_F(Features, LinesJoinOnlyWhenSymbolTextAndFontAgree) {
  const Points points{{0, 0}, {5, 0}};
  const LineFeature& street = Line(points, u"Elm");
  LineFeature& otherFont = Line(points);
  otherFont.AddLabel(&Label(u"Elm", lineProperties, 3.0));
  LineFeature& otherColour = Line(points, u"Elm");
  otherColour.SetSymbol(&Make<LineSymbol>(1.0, LineSymbolCode::Plain, 0.0, 255));

  // Widths are compared with some tolerance: 1.01 still joins the street and 1.03 does not.
  EXPECT_TRUE(AreFeaturesJoinable(street, Line(points, u"Elm", 1.01)));
  EXPECT_FALSE(AreFeaturesJoinable(street, Line(points, u"Elm", 1.03)));
  EXPECT_FALSE(AreFeaturesJoinable(street, Line(points, u"Oak")));
  EXPECT_FALSE(AreFeaturesJoinable(street, otherFont));
  EXPECT_FALSE(AreFeaturesJoinable(street, otherColour));
  // Lines without labels do not join, although they count as sharing their label properties below.
  EXPECT_FALSE(AreFeaturesJoinable(Line(points), Line(points)));

  EXPECT_TRUE(FeaturesShareLabelProperties(street, otherFont));
  EXPECT_TRUE(FeaturesShareLabelProperties(Line(points), Line(points)));
  EXPECT_FALSE(FeaturesShareLabelProperties(street, Line(points)));
}

TEST_F(Features, SymbolsSortByPlotPriorityThenTheWiderFirst) {
  const LineFeature& narrow = Line({{0, 0}, {5, 0}}, {}, 4.0);
  const LineFeature& wide = Line({{0, 0}, {5, 0}}, {}, 6.0);
  EXPECT_LT(CompareFeatureSymbols(wide, narrow), 0);
  EXPECT_EQ(CompareFeatureSymbols(wide, wide), 0);
  narrow.symbol()->SetPlotPriority(INT_MIN);
  wide.symbol()->SetPlotPriority(INT_MAX);
  // The lower priority sorts first and outweighs the width. The extreme values catch a comparison
  // by subtraction, which would overflow here.
  EXPECT_GT(CompareFeatureSymbols(wide, narrow), 0);
}

}  // namespace
}  // namespace pondra
