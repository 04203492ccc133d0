/*
 * Checks measures of a polyline: points and fractions of its length converted into each other,
 * crossings, nearest points, rotation, signed area, turn angles and coordinate size. Small lines
 * are held against results worked out by hand. Where there are two ways to a result, both must
 * agree exactly: Shortcuts::Take with Shortcuts::Bypass, and a LineTurns built once for a line
 * with MaxTurnAngle measured on each run of its points.
 */
#include "geometry/path/polyline_measures.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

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
  // The same corner with each point doubled. Segments without length, at both ends too, must
  // neither shift the fractions nor decide the direction in which the line is continued.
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
    // This is the next double towards zero, so that a difference in rounding at a vertex would
    // pick another segment.
    const double justShort = std::nextafter(fraction, 0.0);
    EXPECT_EQ(PolylinePointAtFraction(line, justShort), PolylinePointAtFraction(line, justShort, Shortcuts::Bypass));
  }
}

TEST(PolylineFractions, DoNotProject) {
  // The point lies on neither leg, and the result equals (20 + 5) / 20, where 5 is its distance
  // from the last point. Projected onto the second leg it would give 0.8.
  EXPECT_EQ(PolylineFractionAtPoint(Corner(), {7, 6}), 1.25);
  // The share is taken along x, 2 of 10, where a projection would give 0.55. The upright line
  // below has no extent in x, so y serves.
  EXPECT_EQ(PolylineFractionAtPoint(Polyline({{0, 0}, {10, 10}}), {2, 9}), 0.2);
  EXPECT_EQ(PolylineFractionAtPoint(Polyline({{0, 0}, {0, 10}}), {2, 9}), 0.9);
}

TEST(PolylineFractions, CopeWithDegenerateLines) {
  EXPECT_EQ(PolylinePointAtFraction(Polyline(), 0.5), Point2D{});
  EXPECT_EQ(PolylinePointAtFraction(Polyline(3, {1, 2}), -1), (Point2D{1, 2}));
  EXPECT_EQ(PolylineFractionAtPoint(Polyline(), {1, 1}), 0);
  // Coinciding points leave a length of 0 to divide by, and the answer is 0 instead of NaN.
  EXPECT_EQ(PolylineFractionAtPoint(Polyline(3, {1, 2}), {5, 5}), 0);
  EXPECT_EQ(PolylineFractionAtPoint(Polyline({{0, 0}, {0, 0}, {4, 0}}), {4, 0}), 1);
}

TEST(NearestPolylineCrossing, TakesTheNearerOneWithItsNormalFacingOnwards) {
  // The segment meets the line at {6, 0} and {10, 4}. The one nearer to its first end is taken, so
  // swapping the ends changes the answer.
  EXPECT_EQ(NearestPolylineCrossing(Corner(), {4, -2}, {12, 6}), (Point2D{6, 0}));
  EXPECT_EQ(NearestPolylineCrossing(Corner(), {12, 6}, {4, -2}), (Point2D{10, 4}));
  EXPECT_EQ(NearestPolylineCrossingNormal(Corner(), {4, -2}, {12, 6}).value().normal, (Point2D{0, 1}));
  EXPECT_EQ(NearestPolylineCrossingNormal(Corner(), {8, 4}, {12, 4}).value().normal, (Point2D{1, 0}));
  // Touching the line with an end counts as a crossing; stopping short of it or running along it
  // does not.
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
  // The sine comes before the cosine, so this is a quarter turn: {0, 0}, 10 to the left of the
  // centre, goes to {10, -10}, 10 below it.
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
  // The directions are 135 and -135 degrees; their difference of 270 counts as 90.
  EXPECT_DOUBLE_EQ(MaxTurnAngle(Points{{0, 0}, {-1, 1}, {-2, 0}}), 90);
  EXPECT_EQ(MaxTurnAngle(Points{{0, 0}, {0, 1}}), 0);
}

/// Lines whose turns tie, vanish, reverse or are not numbers, and random ones near and far from the origin.
std::vector<Points> AwkwardLines() {
  constexpr double c_nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double c_infinity = std::numeric_limits<double>::infinity();
  std::vector<Points> lines = {
      {},
      {{0, 0}},
      {{0, 0}, {1, 0}},
      {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}},
      {{0, 0}, {0, 0}, {0, 0}, {3, 4}, {3, 4}, {0, 0}, {0, 0}},
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
      {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {8, 0}},
      {{0, 0}, {1, 0}, {c_nan, 2}, {3, 0}, {4, 1}, {5, 0}, {6, 6}},
      {{0, 0}, {c_infinity, 0}, {2, 0}, {2, 5}, {-c_infinity, c_infinity}, {1, 1}},
      {{-1, 0}, {0, 0}, {-1, -0.0}, {-1, 1e-300}, {-2, -1e-300}, {-3, 0}},
  };
  std::mt19937_64 random(28);
  std::uniform_real_distribution<double> jag(-15.0, 15.0);
  // Near -3e15 neighbouring doubles are 0.5 apart, so steps of 0.16 in x round to nothing or to a
  // jump of 0.5.
  for (const double origin : {0.0, 1e7, -3e15}) {
    Points& line = lines.emplace_back();
    for (int vertex = 0; vertex < 70; ++vertex) line.push_back({origin + 0.16 * vertex, origin + jag(random)});
    // A run of repeated points and a turn of exactly half a circle.
    line[30] = line[31] = line[32];
    line[50] = line[48];
  }
  return lines;
}

TEST(LargestCoordinateSize, PassesOverCoordinatesThatAreNotNumbersWithOrWithoutTheBox) {
  constexpr double c_nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double c_infinity = std::numeric_limits<double>::infinity();
  // NaN is passed over by coordinate, not by point: {NaN, -9} still gives 9.
  const struct {
    Points points;
    double largest;
  } cases[] = {
      {{}, 0.0},
      {{{-0.0, -0.0}}, 0.0},
      {{{1, -7}, {3, 2}, {-5, 0}}, 7.0},
      {{{1e300, 2}, {-3e300, 0}}, 3e300},
      {{{1, 2}, {c_nan, -9}, {4, c_nan}}, 9.0},
      {{{c_nan, 1}, {-6, 2}, {3, c_nan}}, 6.0},
      {{{c_nan, c_nan}, {2, -1}}, 2.0},
      {{{0, 0}, {-c_infinity, 1}}, c_infinity},
  };
  for (const auto& [points, largest] : cases) {
    for (const Shortcuts shortcuts : {Shortcuts::Take, Shortcuts::Bypass}) {
      const Polyline line(points);
      EXPECT_EQ(LargestCoordinateSize(line, shortcuts), largest) << points.size() << " points";
      // -0.0 compares equal to 0.0, so the check above cannot tell them apart.
      EXPECT_FALSE(std::signbit(LargestCoordinateSize(line, shortcuts)));
    }
  }
}

TEST(LineTurns, GiveWhatMeasuringEachRunGivesBitForBit) {
  for (const Points& line : AwkwardLines()) {
    const LineTurns turns(line);
    for (int first = 0; first < std::ssize(line); ++first) {
      for (int last = first; last < std::ssize(line); ++last) {
        const double measured = MaxTurnAngle(std::span(line).subspan(first, last - first + 1));
        // Comparing bits lets identical NaN results match, which == would refuse, and tells 0.0
        // from -0.0.
        ASSERT_EQ(std::bit_cast<uint64_t>(turns.MaxTurnAngle(first, last)), std::bit_cast<uint64_t>(measured))
            << "points " << line.size() << " from " << first << " to " << last << ": " << measured;
      }
    }
  }
}

}  // namespace
}  // namespace pondra
