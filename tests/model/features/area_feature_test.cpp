/*
 * Checks areas from their stored rings to the questions asked of them: anchors, mirroring, point
 * tests, offset rings, ridge points and centre lines. An area goes into the table, which cuts it
 * to the map of 100 by 100, and tests that address it by number call Load first, since loading
 * gives out the numbers. Several tests put the same question once to the rings and once to an
 * index held in a slot, and want equal answers. The slots belong to the engine, so a test releases
 * or refills them where the source of an answer matters.
 */
#include <cmath>

#include "engine/run/run_state.h"
#include "feature_fixture.h"
#include "geometry/map_transform.h"
#include "geometry/ring.h"
#include "model/features/area/area_queries.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/area/ridge_points.h"

namespace pondra {
namespace {

using Areas = FeatureFixture;

// The repeated (4, 0) is dropped, the ring is closed, and its direction is reversed because (0,
// 0), (4, 0), (4, 4) runs counter-clockwise. Storing the result again must change nothing.
TEST_F(Areas, AreStoredClosedAndClockwise) {
  const AreaFeature area(eng, Points{{0, 0}, {4, 0}, {4, 0}, {4, 4}});
  EXPECT_EQ(VerticesOf(area), (Points{{0, 0}, {4, 4}, {4, 0}, {0, 0}}));
  EXPECT_EQ(VerticesOf(AreaFeature(eng, VerticesOf(area))), VerticesOf(area));
}

TEST_F(Areas, ALeaderEndsWhereTheAnchorModeSays) {
  areaProperties.SetClipMode(AreaAnchorMode::UnclippedCentroid);
  // The map cuts the box at x = 0, but in this mode the anchor is the centroid of the uncut box, x
  // = (-20 + 40) / 2 = 10 and y = 20, which falls in the hole.
  AreaFeature& area = AddArea(BoxRing({-20, 10, 40, 30}), {BoxRing({8, 18, 12, 22})});
  EXPECT_FALSE(area.anchor().isValid) << "the centroid lies in the hole";
  area.StoreCentroid({20, 20});
  area.SetInteriorPoint({25, 20});
  const auto leaderEnd = [&](AreaAnchorMode mode, Point2D from) {
    areaProperties.SetClipMode(mode);
    return NearestPointOnFeature(area, from, &areaProperties);
  };

  // A start inside the area is its own end. From (10, 20), in the hole, the leader goes to the
  // stored centroid instead.
  EXPECT_EQ(leaderEnd(AreaAnchorMode::Centroid, {30, 12}), (Point2D{30, 12}));
  EXPECT_EQ(leaderEnd(AreaAnchorMode::Centroid, {10, 20}), (Point2D{20, 20}));
  EXPECT_EQ(leaderEnd(AreaAnchorMode::InteriorPoint, {50, 15}), (Point2D{25, 20}));
  EXPECT_EQ(leaderEnd(AreaAnchorMode::NearestOutlinePoint, {30, 12}), (Point2D{30, 10}));
  // Without a valid anchor this mode falls back to the interior point.
  EXPECT_EQ(leaderEnd(AreaAnchorMode::UnclippedCentroid, {50, 15}), (Point2D{25, 20}));
  // A stored centroid that lies in the hole cannot be used, so the end becomes the nearest outline
  // point, on the side x = 40.
  area.StoreCentroid({10, 20});
  EXPECT_EQ(leaderEnd(AreaAnchorMode::Centroid, {50, 15}), (Point2D{40, 15}));
}

TEST_F(Areas, TheirPointsAndHolesFollowAMirrorAndATransform) {
  areaProperties.SetClipMode(AreaAnchorMode::UnclippedCentroid);
  AreaFeature& area = AddArea(BoxRing({-20, 10, 40, 30}));
  area.holes().emplace_back(BoxRing({30, 12, 35, 14}));
  // The mirror maps x to 100 - x: the cut box from 0 to 40 becomes 60 to 100, the hole from 30 to
  // 35 becomes 65 to 70, and the anchor moves from 10 to 90.
  table.MirrorFeatures();
  EXPECT_EQ(FeatureEnvelope(area), (Envelope{60, 10, 100, 30}));
  EXPECT_EQ(area.holes()[0].Envelope(), (Envelope{65, 12, 70, 14}));
  EXPECT_THAT(NearestPointOnFeature(area, {0, 0}, &areaProperties), IsAt({90, 20}));

  area.StoreCentroid({80, 20});
  area.SetInteriorPoint({82, 22});
  // A transform has to move the anchor, the stored centroid and the interior point along with the
  // rings; halving takes (90, 20) to (45, 10).
  area.Transform({.sx = 0.5, .sy = 0.5});
  EXPECT_THAT(area.anchor().point, IsAt({45, 10}));
  EXPECT_EQ(area.storedCentroid(), (Point2D{40, 10}));
  EXPECT_EQ(area.interiorPoint(), (Point2D{41, 11}));
}

TEST_F(Areas, PointTestsAgreeWithAndWithoutAPreparedSlot) {
  AddArea({{10, 10}, {12, 50}, {30, 35}, {50, 48}, {45, 12}}, {BoxRing({20, 15, 30, 25})});
  Load();
  // The fractional starts and the step of 2 keep the grid off the whole-number coordinates of the
  // vertices and of the hole's sides, where a point would lie on the boundary.
  for (double x = 5.37; x < 55.0; x += 2.0) {
    for (double y = 5.11; y < 55.0; y += 2.0) {
      // The slots are emptied for each point, or the first answer would come from the index
      // prepared for the point before.
      eng.preparedAreas().ReleaseSlots();
      const bool isInside = IsPointInAreaFeature(eng, 1, {x, y});
      PrepareAreaFeatureSlot(eng, 1, 1);
      ASSERT_EQ(IsPointInAreaFeature(eng, 1, {x, y}), isInside) << x << ", " << y;
    }
  }
  for (const int prepared : {1, 0}) {
    PrepareAreaFeatureSlot(eng, prepared, 1);
    EXPECT_TRUE(IsPointInAreaFeature(eng, 1, {15, 20}));
    EXPECT_FALSE(IsPointInAreaFeature(eng, 1, {25, 20}));
    // The outline's vertex (10, 10) counts as inside here, but (20, 20), on the hole's side x =
    // 20, counts as outside.
    EXPECT_TRUE(IsPointInAreaFeatureOnBoundary(eng, {10, 10}, 1));
    EXPECT_FALSE(IsPointInAreaFeatureOnBoundary(eng, {20, 20}, 1));
  }
}

TEST_F(Areas, HoldAFeatureOnlyWithAllItsVertices) {
  AddArea(BoxRing({10, 10, 50, 50}), {BoxRing({20, 20, 30, 30})});
  table.AddFeatureClipped(Line({{12, 12}, {40, 15}}));
  table.AddFeatureClipped(Line({{12, 12}, {25, 25}}));
  Load();
  EXPECT_TRUE(IsFeatureInsideAreaFeature(eng, 2, 1));
  EXPECT_FALSE(IsFeatureInsideAreaFeature(eng, 3, 1));
  EXPECT_FALSE(IsFeatureRingDegenerate(eng, 1));
  EXPECT_TRUE(IsFeatureRingDegenerate(eng, 2));
}

TEST_F(Areas, APopReleasesTheIndexOfTheChangedGeometry) {
  AreaFeature& area = AddArea(BoxRing({10, 10, 20, 20}));
  Load();
  // The offset shape becomes current with the swap below. It reaches x = 22 and so takes in (21,
  // 15), which the box, ending at x = 20, does not.
  OffsetAreaFeatureGeometry(eng, 1, 2.0);
  {
    const ScopedGeometry saved(area);
    SwapFeatureGeometry(eng, 1);
    PrepareAreaFeatureSlot(eng, 1, 0);
    EXPECT_TRUE(IsPointInAreaFeature(eng, 1, {21, 15}));
  }
  // An index left over from the swapped geometry would still answer true here.
  EXPECT_FALSE(IsPointInAreaFeature(eng, 1, {21, 15}));
}

TEST_F(Areas, AnAreaPreparedAgainAnswersForItsRingsAsTheyAreNow) {
  AreaFeature& area = AddArea(BoxRing({10, 10, 20, 20}));
  Load();
  const auto preparedContains = [&](Point2D point) {
    eng.preparedAreas().ReleaseSlots();
    PrepareAreaFeatureSlot(eng, 1, 0);
    return IsPointInAreaFeature(eng, 1, point);
  };
  EXPECT_TRUE(preparedContains({15, 15}));
  OffsetAreaFeatureGeometry(eng, 1, 2.0);
  {
    const ScopedGeometry saved(area);
    SwapFeatureGeometry(eng, 1);
    EXPECT_TRUE(preparedContains({21, 15}));
  }
  EXPECT_FALSE(preparedContains({21, 15}));
  // Only a hole tells the area from the one prepared before.
  area.holes().emplace_back().MutablePoints() = BoxRing({12, 12, 18, 18});
  EXPECT_FALSE(preparedContains({15, 15}));
  area.holes().clear();
  EXPECT_TRUE(preparedContains({15, 15}));
  EXPECT_TRUE(preparedContains({18, 12}));
  // As many points and the same extent as the box, but the corner at (20, 10) cut off.
  area.SetGeometry(Path::FromPointVector(Points{{10, 10}, {10, 20}, {20, 20}, {15, 15}, {10, 10}}, Closure::Closed));
  // What is left is the half above the diagonal y = x, so (18, 12) is out and (12, 18) is in.
  // Telling rings apart by extent and number of points alone would take this one for the box and
  // get (18, 12) wrong.
  EXPECT_FALSE(preparedContains({18, 12}));
  EXPECT_TRUE(preparedContains({12, 18}));
  area.SetGeometry(Path::FromPointVector(BoxRing({10, 10, 20, 20}), Closure::Closed));
  EXPECT_TRUE(preparedContains({18, 12}));
}

TEST_F(Areas, ALentIndexAnswersAsTheRingsDoAndLeavesTheSlotsAsTheyWere) {
  AreaFeature& area = AddArea({{10, 10}, {12, 50}, {30, 35}, {50, 48}, {45, 12}}, {BoxRing({20, 15, 30, 25})});
  AddArea(BoxRing({60, 10, 70, 20}));
  Load();
  const Points points{{11, 11}, {25, 20}, {20, 20}, {30, 35}, {12, 50}, {40, 30}, {31, 45}, {46, 12}, {9, 30}};
  std::vector<bool> unprepared;
  for (const Point2D point : points) unprepared.push_back(IsPointInAreaFeatureOnBoundary(eng, point, 1));

  PrepareAreaFeatureSlot(eng, 2, 0);
  for (int lending = 0; lending < 3; ++lending) {
    // The loan lasts as long as this object. While it lives, slot 0 is empty or holds area 1; when
    // it ends, area 2 is back in the slot.
    const LentAreaIndex lent(eng, 1);
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(IsPointInAreaFeatureOnBoundary(eng, points[i], 1), unprepared[i]) << lending << " " << i;
    }
    // The rings are asked for a second time before their index is built.
    EXPECT_EQ(eng.preparedAreas().m_preparedAreaFtrs, (std::array<int, 2>{lending == 0 ? 0 : 1, 0}));
  }
  EXPECT_EQ(eng.preparedAreas().m_preparedAreaFtrs, (std::array<int, 2>{2, 0}));
  EXPECT_TRUE(IsPointInAreaFeature(eng, 2, {65, 15}));

  // A plain run is never lent an index, not even one kept before: its tests read the rings.
  eng.runState().m_plain = true;
  for (int lending = 0; lending < 2; ++lending) {
    const LentAreaIndex lent(eng, 1);
    EXPECT_EQ(eng.preparedAreas().m_preparedAreaFtrs, (std::array<int, 2>{0, 0}));
    for (size_t i = 0; i < points.size(); ++i)
      EXPECT_EQ(IsPointInAreaFeatureOnBoundary(eng, points[i], 1), unprepared[i]);
  }
  eng.runState().m_plain = false;

  // Other rings, of as many points, are tested as they are; and a flat ring, which the index would take to contain
  // nothing, is never lent one.
  area.SetGeometry(Path::FromPointVector(Points{{10, 10}, {10, 50}, {50, 50}, {50, 10}, {10, 10}}, Closure::Closed));
  area.holes().clear();
  for (int lending = 0; lending < 3; ++lending) {
    const LentAreaIndex lent(eng, 1);
    EXPECT_TRUE(IsPointInAreaFeatureOnBoundary(eng, {46, 40}, 1));
  }
  // This ring runs to (50, 10) and back and encloses nothing. Slot 0 must stay empty even on the
  // later loans, when a ring with an inside would have been indexed.
  area.SetGeometry(Path::FromPointVector(Points{{10, 10}, {50, 10}, {10, 10}}, Closure::Closed));
  const Points flat{{30, 10}, {10, 10}, {30, 11}};
  std::vector<bool> onFlat;
  for (const Point2D point : flat) onFlat.push_back(IsPointInAreaFeatureOnBoundary(eng, point, 1));
  for (int lending = 0; lending < 3; ++lending) {
    const LentAreaIndex lent(eng, 1);
    for (size_t i = 0; i < flat.size(); ++i) EXPECT_EQ(IsPointInAreaFeatureOnBoundary(eng, flat[i], 1), onFlat[i]);
    EXPECT_EQ(eng.preparedAreas().m_preparedAreaFtrs[0], 0);
  }
}

// A lent index must answer as the rings do for rings that a sweep meets in the wild: repeated vertices and edges of
// no length, a spur that doubles back, a hole that touches its outline, and coordinates near the ends of the range.
TEST_F(Areas, ALentIndexAnswersAsTheRingsDoOnAwkwardRings) {
  // A product of two huge coordinates, 2^1000, is still finite, but a product of three overflows.
  // The tiny value is below the smallest normal double, and a product of two such numbers is zero.
  const double huge = std::ldexp(1.0, 500);
  const double tiny = std::ldexp(1.0, -1060);
  struct Case {
    const char* name;
    Points ring;
    std::vector<Points> holes;
  };
  const std::vector<Case> cases{
      {"repeated vertices", {{10, 10}, {10, 10}, {10, 50}, {30, 50}, {30, 50}, {50, 50}, {50, 10}, {10, 10}}, {}},
      {"spur", {{10, 10}, {10, 50}, {50, 50}, {50, 30}, {70, 30}, {50, 30}, {50, 10}, {10, 10}}, {}},
      {"touching hole", BoxRing({10, 10, 50, 50}), {{{10, 10}, {30, 20}, {20, 30}, {10, 10}}}},
      {"huge", {{0, 0}, {0, huge}, {huge, huge}, {huge / 2, huge / 4}, {huge, 0}, {0, 0}}, {}},
      {"tiny", {{0, 0}, {0, 4 * tiny}, {4 * tiny, 4 * tiny}, {2 * tiny, tiny}, {4 * tiny, 0}, {0, 0}}, {}},
      {"nan", {{10, 10}, {10, 50}, {NAN, 50}, {50, 50}, {50, 10}, {10, 10}}, {}},
      {"inf", {{10, 10}, {10, 50}, {INFINITY, 30}, {50, 10}, {10, 10}}, {}},
  };
  // This ring just gives feature number 1 something to load; each case then replaces its geometry
  // and holes in place.
  AreaFeature& area = AddArea(BoxRing({0, 0, 1, 1}));
  Load();
  for (const Case& test : cases) {
    area.SetGeometry(Path::FromPointVector(test.ring, Closure::Closed));
    area.holes().clear();
    for (const Points& hole : test.holes) area.holes().emplace_back().MutablePoints() = hole;
    // The vertices, the middles of the edges, and a grid over the extent that takes in its sides.
    const Envelope extent = FeatureEnvelope(area);
    Points points;
    for (const Points& ring : {test.ring, test.holes.empty() ? Points{} : test.holes[0]}) {
      for (size_t i = 0; i + 1 < ring.size(); ++i) {
        points.push_back(ring[i]);
        points.push_back({ring[i].x / 2 + ring[i + 1].x / 2, ring[i].y / 2 + ring[i + 1].y / 2});
      }
    }
    for (int i = 0; i <= 8; ++i) {
      for (int j = 0; j <= 8; ++j) {
        points.push_back(
            {extent.xmin + (extent.xmax - extent.xmin) / 8 * i, extent.ymin + (extent.ymax - extent.ymin) / 8 * j});
      }
    }
    std::vector<bool> unprepared;
    // The expected answers come from the rings, so points that are themselves NaN or infinite need
    // only get the same answer both ways.
    for (const Point2D point : points) unprepared.push_back(IsPointInAreaFeatureOnBoundary(eng, point, 1));
    for (int lending = 0; lending < 3; ++lending) {
      const LentAreaIndex lent(eng, 1);
      // A new geometry starts the count of requests again: the first loan has no index, the next
      // two use one.
      EXPECT_EQ(eng.preparedAreas().m_preparedAreaFtrs[0], lending == 0 ? 0 : 1) << test.name;
      for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(IsPointInAreaFeatureOnBoundary(eng, points[i], 1), unprepared[i])
            << test.name << " at (" << points[i].x << ", " << points[i].y << ")";
      }
    }
  }
}

TEST_F(Areas, AnOffsetRingBecomesACircleWhenTheDistanceExceedsBothSides) {
  // The distance 5 does not exceed the long side, 10, so no circle is made; one of radius 5.1 + 5
  // about (5, 1) would reach down to -9.1.
  const AreaFeature area(eng, BoxRing({0, 0, 10, 2}));
  EXPECT_NEAR(BuildOffsetFeatureRing(area, 5.0).Envelope().ymin, -5.0, 1e-9);

  const Path circle = BuildOffsetFeatureRing(area, 12.0);
  // The radius is half the diagonal, 5.1, plus 12. The quotient 107.4 / 6 = 17.9 is cut to 17, and
  // one more point closes the ring.
  EXPECT_EQ(circle.count(), 17 + 1);  // 2 pi times 17.1, over a mean side of 6.
  EXPECT_NEAR(PointDistance(circle.Vertex(3), {5, 1}), 0.5 * std::sqrt(104.0) + 12.0, 1e-9);

  // Sides this short would ask for a vast number of points by the same division; the count stops
  // at 72.
  EXPECT_EQ(BuildOffsetFeatureRing(AreaFeature(eng, BoxRing({0, 0, 1e-12, 1e-12})), 12.0).count(), 72 + 1);
}

// An odd number of rows puts one row of cell centres on the middle line: 24.5 * 100 / 49 = 50. The
// centre of column 24 is at 24.5 * 400 / 199 = 49.2, just short of 50 from the left side, so
// column 25, at 51.3, is the first.
TEST(RidgePoints, LieOnAGridOfOddCounts) {
  const std::vector<RidgePoint> ridge = FindRidgePoints(Polyline(BoxRing({0, 0, 400, 100})));
  ASSERT_GT(ridge.size(), 150u);
  // 199 by 49 cells: the first that is 50 from every side is in column 25 of the middle row.
  EXPECT_THAT(ridge[0].point, IsAt({25.5 * 400 / 199, 50}));
  EXPECT_DOUBLE_EQ(ridge[0].depth, 50.0);
}

TEST_F(Areas, TheCentreLineFollowsTheMiddleRoundABend) {
  const AreaFeature& area = AddArea({{0, 0}, {0, 100}, {20, 100}, {20, 20}, {100, 20}, {100, 0}});
  Load();
  const Polyline line = area.GetCentreLine();
  // Each arm is at most 100 long, so a length above 130 shows that the line runs through both and
  // round the bend.
  ASSERT_GT(PolylineLength(line), 130.0);
  for (const Point2D point : line) EXPECT_TRUE(IsPointInAreaFeatureOnBoundary(eng, point, 1));
  EXPECT_NEAR(line.NearestPoint({10, 70}).x, 10.0, 3.0);
  EXPECT_NEAR(line.NearestPoint({70, 10}).y, 10.0, 3.0);
}

TEST_F(Areas, AFlatOrVeryThinOneHasNoCentreLine) {
  areaProperties.SetPlacementCode(AreaPlacementCode::FixedHorizontal);
  // All points of the first area lie on x = 10; the other two are 1e-5 thick, one in each
  // direction.
  AddArea({{10, 10}, {10, 20}, {10, 90}});
  AddArea(BoxRing({0, 0, 100, 1e-5}));
  AddArea(BoxRing({0, 0, 1e-5, 100}));
  for (const Feature* area : Load().features()) EXPECT_TRUE(AsArea(*area)->GetCentreLine().Empty());
}

}  // namespace
}  // namespace pondra
