#include "geometry/path/polyline_measures.h"

#include <gmock/gmock.h>

#include <cmath>

#include "geometry/path/polyline.h"
#include "support/point_matchers.h"

namespace pondra {
namespace {

using Points = std::vector<Point2D>;

Polyline Corner() { return Polyline({{0, 0}, {10, 0}, {10, 10}}); }

TEST(PolylineFractions, ConvertBothWaysAlsoBeyondTheEnds) {
  const struct {
    double fraction;
    Point2D point;
  } cases[] = {{-0.25, {-5, 0}}, {0, {0, 0}}, {0.5, {10, 0}}, {0.75, {10, 5}}, {1, {10, 10}}, {1.25, {10, 15}}};
  const Polyline stuttering({{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}});
  for (const auto& [fraction, point] : cases) {
    for (const Shortcuts shortcuts : {Shortcuts::Take, Shortcuts::Bypass}) {
      EXPECT_EQ(PolylinePointAtFraction(Corner(), fraction, shortcuts), point);
      EXPECT_EQ(PolylinePointAtFraction(stuttering, fraction, shortcuts), point);
    }
    EXPECT_EQ(PolylineFractionAtPoint(Corner(), point), fraction);
  }
}

TEST(PolylineFractions, FindTheSameSegmentByAWalkAsByABinarySearch) {
  // Steps of 0.1 and repeated points, so that lengths are rounded and tie, and fractions land just short of a vertex,
  // just beyond it and, through rounding, a little beyond the end.
  Points points{{0, 0}};
  for (int step = 1; step <= 500; ++step) {
    points.push_back({step * 0.1, (step % 7) * 0.03});
    if (step % 50 == 0) points.push_back(points.back());
  }
  const Polyline line(points);
  for (int share = -10; share <= 1010; ++share) {
    const double fraction = share / 1000.0;
    SCOPED_TRACE(fraction);
    EXPECT_EQ(PolylinePointAtFraction(line, fraction), PolylinePointAtFraction(line, fraction, Shortcuts::Bypass));
    const double justShort = std::nextafter(fraction, 0.0);
    EXPECT_EQ(PolylinePointAtFraction(line, justShort), PolylinePointAtFraction(line, justShort, Shortcuts::Bypass));
  }
}

TEST(PolylineFractions, DoNotProject) {
  EXPECT_EQ(PolylineFractionAtPoint(Corner(), {7, 6}), 1.25);
  EXPECT_EQ(PolylineFractionAtPoint(Polyline({{0, 0}, {10, 10}}), {2, 9}), 0.2);
  EXPECT_EQ(PolylineFractionAtPoint(Polyline({{0, 0}, {0, 10}}), {2, 9}), 0.9);
}

TEST(PolylineFractions, CopeWithDegenerateLines) {
  EXPECT_EQ(PolylinePointAtFraction(Polyline(), 0.5), Point2D{});
  EXPECT_EQ(PolylinePointAtFraction(Polyline(3, {1, 2}), -1), (Point2D{1, 2}));
  EXPECT_EQ(PolylineFractionAtPoint(Polyline(), {1, 1}), 0);
  EXPECT_EQ(PolylineFractionAtPoint(Polyline(3, {1, 2}), {5, 5}), 0);
  EXPECT_EQ(PolylineFractionAtPoint(Polyline({{0, 0}, {0, 0}, {4, 0}}), {4, 0}), 1);
}

TEST(NearestPolylineCrossing, TakesTheNearerOneWithItsNormalFacingOnwards) {
  EXPECT_EQ(NearestPolylineCrossing(Corner(), {4, -2}, {12, 6}), (Point2D{6, 0}));
  EXPECT_EQ(NearestPolylineCrossing(Corner(), {12, 6}, {4, -2}), (Point2D{10, 4}));
  EXPECT_EQ(NearestPolylineCrossingNormal(Corner(), {4, -2}, {12, 6}).value().normal, (Point2D{0, 1}));
  EXPECT_EQ(NearestPolylineCrossingNormal(Corner(), {8, 4}, {12, 4}).value().normal, (Point2D{1, 0}));
  EXPECT_EQ(NearestPolylineCrossing(Corner(), {5, 5}, {5, 0}), (Point2D{5, 0}));
  EXPECT_FALSE(NearestPolylineCrossing(Corner(), {5, 5}, {5, 1}));
  EXPECT_FALSE(NearestPolylineCrossing(Corner(), {2, 0}, {4, 0}));
}

TEST(PolylineNearestPoint, PrefersTheFirstOfATie) {
  EXPECT_EQ(Corner().NearestPoint({5, 5}), (Point2D{5, 0}));
  EXPECT_EQ(Corner().NearestPoint({12, 15}), (Point2D{10, 10}));
  EXPECT_EQ(Polyline(2, {1, 2}).NearestPoint({5, 5}), (Point2D{1, 2}));
  EXPECT_EQ(Polyline().NearestPoint({5, 5}), Point2D{});
}

TEST(PolylineRotateAbout, TurnsCounterClockwiseAndRenewsTheEnvelope) {
  Polyline line = Corner();
  EXPECT_EQ(line.Envelope(), (Envelope{0, 0, 10, 10}));
  line.RotateAbout({10, 0}, 1, 0);
  EXPECT_THAT(line.points(), AreAt({{10, -10}, {10, 0}, {0, 0}}));
  EXPECT_EQ(line.Envelope(), (Envelope{0, -10, 10, 0}));
}

TEST(PolylineSignedArea, IsPositiveClockwise) {
  EXPECT_EQ(PolylineSignedArea(Polyline({{1, 1}, {1, 11}, {11, 11}, {11, 1}, {1, 1}})), 100);
}

TEST(MaxTurnAngle, TakesTheShorterWayRound) {
  EXPECT_DOUBLE_EQ(MaxTurnAngle(Points{{0, 0}, {1, 0}, {1, 1}, {2, 2}}), 90);
  EXPECT_DOUBLE_EQ(MaxTurnAngle(Points{{0, 0}, {1, 0}, {0, 0}}), 180);
  EXPECT_DOUBLE_EQ(MaxTurnAngle(Points{{0, 0}, {-1, 1}, {-2, 0}}), 90);
  EXPECT_EQ(MaxTurnAngle(Points{{0, 0}, {0, 1}}), 0);
}

}  // namespace
}  // namespace pondra
