/*
 * Checks where points and boxes lie against a ring, on which side of a line a run of points lies,
 * and a ring's centroid and winding. ClosedPath makes paths of the point lists, and polylines hold
 * them for the functions that take those. Empty, single-point and flat input is tried beside
 * ordinary rings, as it leaves no area or direction to go by.
 */
#include "geometry/ring.h"

#include <gmock/gmock.h>

#include "geometry/path/path.h"
#include "geometry/path/polyline.h"
#include "support/printers.h"

namespace pondra {
namespace {

using Points = std::vector<Point2D>;

Path ClosedPath(const Points& points) { return Path::FromPointVector(points, Closure::Closed); }

TEST(LocatePointInRing, TellsVertexEdgeAndInteriorInEveryStorage) {
  const Points square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const struct {
    Point2D point;
    RingLocation location;
  } cases[] = {{{5, 5}, RingLocation::Inside},   {{0, 0}, RingLocation::OnVertex}, {{0, 10}, RingLocation::OnVertex},
               {{5, 0}, RingLocation::OnEdge},   {{10, 5}, RingLocation::OnEdge},  {{0, 5}, RingLocation::OnEdge},
               {{15, 5}, RingLocation::Outside}, {{0, -1}, RingLocation::Outside}, {{10, 11}, RingLocation::Outside}};
  // (0, -1) and (10, 11) are in line with a side but past its end, so lying on a side's line is
  // not enough for OnEdge.
  for (const auto& [point, location] : cases) {
    EXPECT_EQ(LocatePointInRing(point, Polyline(square)), location) << testing::PrintToString(point);
    EXPECT_EQ(LocatePointInCoordRing(point, ClosedPath(square)), location) << testing::PrintToString(point);
  }
  EXPECT_EQ(LocatePointInRing({0, 0}, Polyline()), RingLocation::Outside);
}

TEST(PointInCoordRing, IgnoresAVertexThatOnlyTouchesTheRay) {
  const Path diamond = ClosedPath({{0, 5}, {5, 10}, {10, 5}, {5, 0}});
  // Straight up from (0, 1) the diamond is met only at the vertex (0, 5), where two edges join;
  // counting just one of them would turn outside into inside.
  EXPECT_FALSE(PointInCoordRing({0, 1}, diamond));
  EXPECT_FALSE(PointInCoordRing({10, 1}, diamond));
  EXPECT_TRUE(PointInCoordRing({5, 5}, diamond));
  EXPECT_FALSE(PointInCoordRing({1, 1}, ClosedPath({{1, 1}})));
}

TEST(RingIntersectsEnvelope, ByVertexCornerOrCrossing) {
  const Envelope box{0, 0, 10, 10};
  EXPECT_TRUE(RingIntersectsEnvelope(ClosedPath({{2, 2}, {4, 2}, {4, 4}}), box));
  EXPECT_TRUE(RingIntersectsEnvelope(ClosedPath({{-50, -5}, {50, -5}, {5, 90}}), box));
  // Neither shape has a vertex or corner inside the other here, so only the crossing edges tell.
  EXPECT_TRUE(RingIntersectsEnvelope(ClosedPath({{-5, 4}, {15, 4}, {15, 5}}), box));
  // The bounds overlap, but the slanted side, on y = x + 11, passes just above the corner (0, 10).
  EXPECT_FALSE(RingIntersectsEnvelope(ClosedPath({{-5, 6}, {4, 15}, {-5, 15}}), box));
  EXPECT_FALSE(RingIntersectsEnvelope(Path(), box));
}

TEST(SideOfPointRun, PassesOverPointsOnTheLine) {
  const Points run{{1, 1}, {2, 0}, {3, 2}};
  EXPECT_EQ(SideOfPointRun(run, {0, 0}, {10, 0}), LineSide::Left);
  EXPECT_EQ(SideOfPointRun(ClosedPath(run).coords(), {10, 0}, {0, 0}), LineSide::Right);
  // (2, 0) lies to the right of this line and (3, 2) to the left, so the run as a whole has no
  // side.
  EXPECT_EQ(SideOfPointRun(run, {0, 1}, {10, 1}), LineSide::Neither);
  EXPECT_EQ(SideOfPointRun(Points{{2, 0}}, {0, 0}, {10, 0}), LineSide::Neither);
}

TEST(RingCentroid, WeighsByArea) {
  // A square of 4 about (1, 1) and a bar of 12 about (3, 3), counter-clockwise.
  Polyline ell({{0, 0}, {2, 0}, {2, 2}, {6, 2}, {6, 4}, {0, 4}});
  const RingCentroid centroid = PolygonCentroid(ClosedPath(ell.points()));
  // By area, (4 * 1 + 12 * 3) / 16 = 2.5 on both axes.
  EXPECT_DOUBLE_EQ(centroid.centre.x, 2.5);
  EXPECT_DOUBLE_EQ(centroid.centre.y, 2.5);
  // The sign carries the winding: counter-clockwise is negative, and the same ring reversed gives
  // 32.
  EXPECT_EQ(centroid.doubledArea, -32);
  EXPECT_EQ(PolylineCentroid(ell.Reverse()).doubledArea, 32);
  // Points in line enclose no area to divide by, so the first point is given instead.
  EXPECT_EQ(PolylineCentroid(Polyline({{1, 2}, {2, 3}, {3, 4}})).centre, (Point2D{1, 2}));
  EXPECT_EQ(PolylineCentroid(Polyline()).centre, Point2D{});
}

TEST(AdjustCentroidForHoles, ShiftsAwayFromEachHoleIndependently) {
  const auto unitHole = [](double x) { return Polyline({{x - .5, 4.5}, {x + .5, 4.5}, {x + .5, 5.5}, {x - .5, 5.5}}); };
  const RingCentroid outer{{5, 5}, 200};
  EXPECT_DOUBLE_EQ(AdjustCentroidForHoles(outer, std::vector{unitHole(7)}).x, 5 - 4.0 / 202);
  // The holes lie 2 to either side of the centre, and their shifts cancel as long as both are
  // measured from the outer centre, not from one already shifted.
  EXPECT_DOUBLE_EQ(AdjustCentroidForHoles(outer, std::vector{unitHole(7), unitHole(3)}).x, 5);
  EXPECT_EQ(AdjustCentroidForHoles({{5, 5}, 0}, std::vector{Polyline(3, {1, 1})}), (Point2D{5, 5}));
}

TEST(RingOrientation, SkipsRepeatsAndWrapsAround) {
  EXPECT_EQ(RingOrientation(ClosedPath({{10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})), Winding::CounterClockwise);
  // The lowest vertex, (5, 0), comes last, so the vertex after it is the first of the list.
  EXPECT_EQ(RingOrientation(Path::FromPointVector(Points{{0, 5}, {10, 5}, {5, 0}})), Winding::Clockwise);
  EXPECT_EQ(RingOrientation(ClosedPath({{0, 0}, {1, 1}, {2, 2}})), Winding::Degenerate);
  EXPECT_EQ(RingOrientation(ClosedPath({{1, 1}, {1, 1}})), Winding::Degenerate);
  EXPECT_EQ(RingOrientation(Path()), Winding::Degenerate);
}

}  // namespace
}  // namespace pondra
