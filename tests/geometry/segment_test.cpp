/*
 * Checks the segment and line helpers against small cases worked out by hand. The first test runs
 * three related predicates over one table; each of the others tries one function on a few values.
 * Most comparisons are exact, so a change that merely rounds differently can fail here too.
 */
#include "geometry/segment.h"

#include <cmath>

#include "geometry/straight_line.h"
#include "support/point_matchers.h"

namespace pondra {
namespace {

// The continuation lies on the base's own line and touches it at (4, 0), so it has a meeting point
// yet neither crosses nor intersects. An overlap has no single meeting point, and a segment
// without length meets nothing even where it lies on the base.
TEST(Segments, TheThreeTestsDifferOnlyWhereTheyTouch) {
  const struct {
    const char* name;
    Segment other;
    bool crossStrictly;
    bool intersect;
    std::optional<Point2D> meeting;
  } cases[] = {
      {"crossing", {{1, -1}, {1, 3}}, true, true, Point2D{1, 0}},
      {"T-junction", {{1, 0}, {1, 3}}, false, true, Point2D{1, 0}},
      {"shared end", {{4, 0}, {5, 5}}, false, true, Point2D{4, 0}},
      {"continuation", {{4, 0}, {6, 0}}, false, false, Point2D{4, 0}},
      {"collinear overlap", {{1, 0}, {6, 0}}, false, false, std::nullopt},
      {"parallel", {{0, 1}, {4, 1}}, false, false, std::nullopt},
      {"stops short", {{1, 1}, {1, 3}}, false, false, std::nullopt},
      {"passes the end", {{5, -1}, {5, 1}}, false, false, std::nullopt},
      {"no length", {{1, 0}, {1, 0}}, false, false, std::nullopt},
  };
  const Segment base{{0, 0}, {4, 0}};
  for (const auto& [name, other, crossStrictly, intersect, meeting] : cases) {
    SCOPED_TRACE(name);
    const Segment reversed{other.end, other.start};
    // The first pair names the type for the whole list. No answer may depend on which segment
    // comes first or which way the other one runs.
    for (const auto& [a, b] : {std::pair{base, other}, {other, base}, {base, reversed}, {reversed, base}}) {
      EXPECT_EQ(SegmentsCrossStrictly(a.start, a.end, b.start, b.end), crossStrictly);
      EXPECT_EQ(SegmentsIntersect(a.start, a.end, b.start, b.end), intersect);
      EXPECT_EQ(SegmentsMeet(a.start, a.end, b.start, b.end), meeting);
    }
  }
}

// The lines meet past the end of the first segment, 6 / 4 = 1.5 of its length along. From the end
// (6, 3) of the second it is 3 of 4 units back, hence 0.75 and not 0.25.
TEST(SegmentIntersectionParams, GivesTheMeetingOfTheLinesAndCountsTheSecondFromItsEnd) {
  const SegmentIntersection meeting = SegmentIntersectionParams({0, 0}, {4, 0}, {6, -1}, {6, 3}).value();
  EXPECT_EQ(meeting.alongFirst, 1.5);
  EXPECT_EQ(meeting.backAlongSecond, 0.75);
  EXPECT_THAT(meeting.point, IsAt({6, 0}));
}

// The same 0.001 off the line passes at length 2 and fails at length 20.
TEST(PointOnSegment, ExcludesTheEndsAndIsStricterOnLongerSegments) {
  EXPECT_TRUE(PointOnSegment({1, 0.001}, {0, 0}, {2, 0}));
  EXPECT_TRUE(PointOnSegment({0.001, 1}, {0, 2}, {0, 0}));
  EXPECT_FALSE(PointOnSegment({1, 0.001}, {0, 0}, {20, 0}));
  EXPECT_FALSE(PointOnSegment({3, 0}, {0, 0}, {2, 0}));
  EXPECT_FALSE(PointOnSegment({0, 0}, {0, 0}, {2, 0}));
}

TEST(PointSegmentDistance, IsToTheFootOrTheNearerEnd) {
  EXPECT_EQ(PointSegmentDistance({5, 5}, {0, 0}, {10, 0}), 5);
  EXPECT_EQ(PointSegmentDistance({-3, 4}, {0, 0}, {10, 0}), 5);
  EXPECT_EQ(PointSegmentDistance({13, 4}, {0, 0}, {10, 0}), 5);
  EXPECT_EQ(PointSegmentDistance({4, 5}, {1, 1}, {1, 1}), 5);
}

// The segment comes first here and the point last, the reverse of PointSegmentDistance.
TEST(NearestPointOfSegment, IsTheFootOrTheNearerEnd) {
  EXPECT_EQ(NearestPointOfSegment({0, 0}, {10, 0}, {4, 3}), (Point2D{4, 0}));
  EXPECT_EQ(NearestPointOfSegment({0, 0}, {10, 10}, {10, 0}), (Point2D{5, 5}));
  EXPECT_EQ(NearestPointOfSegment({0, 0}, {10, 0}, {-3, 4}), (Point2D{0, 0}));
  EXPECT_EQ(NearestPointOfSegment({0, 0}, {10, 0}, {13, 4}), (Point2D{10, 0}));
  EXPECT_EQ(NearestPointOfSegment({1, 1}, {1, 1}, {4, 5}), (Point2D{1, 1}));
}

// From (1, 3) to (4, 7) y changes more than x, so the line is x = 0.75y - 1.25. Equal steps go to
// YOfX, and two equal points give a level line.
TEST(StraightLine, TakesTheFormWithTheSmallerSlope) {
  const struct {
    Point2D second;
    SlopeKind kind;
    double slope, intercept, distanceOfOrigin;
  } cases[] = {
      {{5, 7}, SlopeKind::YOfX, 1, 2, std::sqrt(2.0)},
      {{4, 7}, SlopeKind::XOfY, 0.75, -1.25, 1},
      {{1, 3}, SlopeKind::YOfX, 0, 3, 3},
  };
  for (const auto& [second, kind, slope, intercept, distanceOfOrigin] : cases) {
    const SlopeLine line = LineThroughPoints({1, 3}, second);
    EXPECT_EQ(line.kind, kind);
    EXPECT_EQ(line.slope, slope);
    EXPECT_EQ(line.intercept, intercept);
    EXPECT_DOUBLE_EQ(DistanceToSlopeLine({0, 0}, line), distanceOfOrigin);
  }
}

// Left of the direction is positive: seen from y = 1 towards larger x, y = 4 gives 3 and y = -1
// gives -2. Without a direction the range passed in comes back as it was.
TEST(LineEquationRange, GivesSignedDistancesThatIncludeZero) {
  const Path points = PathThrough({{1, 4}, {1, -1}});
  EXPECT_THAT(LineEquationRange({1, 1}, {3, 1}, points.coords()), testing::FieldsAre(-2, 3));
  EXPECT_THAT(LineEquationRange({5, 0}, {5, 2}, points.coords()), testing::FieldsAre(0, 4));
  EXPECT_THAT(LineEquationRange({5, 0}, {5, 0}, points.coords(), {-1, 2}), testing::FieldsAre(-1, 2));
}

}  // namespace
}  // namespace pondra
