/*
 * Checks walking along a path by distance, and what goes with it: points at a distance, at even
 * fractions or at even spacing, and moves round the whole outline. A place is given in two ways. A
 * cursor holds a segment and an offset in length units, and runs on straight beyond the ends; a
 * path position holds a segment and a fraction of it, and goes round through the closing side.
 */
#include "geometry/path/path_walk.h"

#include <algorithm>
#include <span>
#include <vector>

#include "geometry/path/path.h"
#include "support/point_matchers.h"

namespace pondra {
namespace {

using testing::IsEmpty;
using Points = std::vector<Point2D>;

Path Corner() { return PathThrough({{0, 0}, {10, 0}, {10, 20}}); }

TEST(PathWalk, GoesBothWaysAndRunsOnBeyondTheEnds) {
  // A walk that lands exactly on a vertex stays on the segment it came along: 10 forwards from the
  // start gives {0, 10}, while 5 back from {1, 5} gives {1, 0}, the same point.
  const struct {
    PathCursor from;
    double distance;
    PathCursor to;
    bool onPath;
    Point2D point;
  } cases[] = {
      {{0, 0}, 15, {1, 5}, true, {10, 5}},    {{0, 0}, 10, {0, 10}, true, {10, 0}},
      {{0, 0}, 30, {1, 20}, true, {10, 20}},  {{0, 0}, 35, {1, 25}, false, {10, 25}},
      {{1, 5}, -5, {1, 0}, true, {10, 0}},    {{1, 5}, -8, {0, 7}, true, {7, 0}},
      {{1, 5}, -18, {0, -3}, false, {-3, 0}},
  };
  const Path path = Corner();
  for (const auto& [from, distance, to, onPath, point] : cases) {
    SCOPED_TRACE(distance);
    PathWalker walker(path.coords());
    EXPECT_EQ(walker.Advance(distance, from), onPath);
    EXPECT_EQ(walker.cursor(), to);
    // The first side is 10 long and the segment is 0 or 1, so this is the distance from the start,
    // negative before it: 10 + 5 - 18 = -3.
    EXPECT_EQ(walker.Distance(), 10 * from.segment + from.offset + distance);
    EXPECT_THAT(path.PointAtDistance(distance, from), IsAt(point));
  }
}

// The points are kept, and follow the path once it is edited or asked for another number of steps. Worked out plainly
// they are the same, and nothing is kept: the kept points still follow the edits.
TEST(PathWalk, FindsThePointsAtEvenFractionsOfTheLength) {
  Path path = Corner();
  std::vector<Point2D> plain;
  const auto pointsAt = [&](int steps, const Points& expected) {
    SCOPED_TRACE(steps);
    const std::span<const Point2D> plainPoints = path.PointsAtFractions(steps, Shortcuts::Bypass, plain);
    EXPECT_EQ(plainPoints.data(), plain.data());
    EXPECT_THAT(Points(plainPoints.begin(), plainPoints.end()), AreAt(expected));
    const std::span<const Point2D> kept = path.PointsAtFractions(steps, Shortcuts::Take, plain);
    EXPECT_THAT(Points(kept.begin(), kept.end()), AreAt(expected));
    EXPECT_TRUE(std::ranges::equal(kept, plain));
  };
  pointsAt(4, {{0, 0}, {7.5, 0}, {10, 5}, {10, 12.5}, {10, 20}});
  pointsAt(2, {{0, 0}, {10, 5}, {10, 20}});
  path.SetVertex(2, {10, -10});
  pointsAt(2, {{0, 0}, {10, 0}, {10, -10}});
  path.Reverse();
  pointsAt(2, {{10, -10}, {10, 0}, {0, 0}});
  // Asked plainly for 3 steps in between, the kept points for 2 are still those of the reversed path.
  path.PointsAtFractions(2, Shortcuts::Take, plain);
  path.PointsAtFractions(3, Shortcuts::Bypass, plain);
  path.SetVertex(0, {10, -20});
  pointsAt(2, {{10, -20}, {10, -5}, {0, 0}});
}

TEST(PathWalk, CopesWithPathsWithoutLength) {
  const Path single = PathThrough({{3, 4}});
  EXPECT_FALSE(FindSegmentAtDistance(single.coords(), {}, 0).onPath);
  EXPECT_FALSE(PathWalker().Advance(1));
  EXPECT_THAT(single.PointAtDistance(5), IsAt({3, 4}));
  EXPECT_THAT(Path().PointAtDistance(5), IsAt({0, 0}));
  EXPECT_THAT(ResampleLine(single.coords(), {}, 5, 1), IsEmpty());

  const Path repeated = PathThrough({{3, 4}, {3, 4}});
  // A line without length has no direction of its own, and is continued along positive y.
  EXPECT_THAT(repeated.PointAtDistance(5), IsAt({3, 9}));
  EXPECT_THAT(ResampleLine(repeated.coords(), {}, 0, 1), AreAt({{3, 4}, {3, 4}}));
  for (const Path& path : {Path(), single, repeated}) EXPECT_EQ(path.MoveAlong({0, 0.5}, -5), (PathPosition{0, 0.5}));
}

TEST(PathCursor, StaysAtItsPointWhenThePathIsReversed) {
  Path path = Corner();
  PathCursor cursor;
  cursor.SetFromPoint(path.coords(), {3, 0});
  path.Reverse();
  // The path has to be reversed first, because the cursor is converted against the reversed
  // vertices: 3 along the side of 10 becomes 7 along segment 1.
  cursor.Reverse(path.coords());
  EXPECT_EQ(cursor, (PathCursor{1, 7}));
  EXPECT_THAT(cursor.Point(path.coords()), IsAt({3, 0}));
}

TEST(MoveAlong, GoesRoundOpenAndClosedPathsAlike) {
  const struct {
    PathPosition from;
    double distance;
    PathPosition to;
  } cases[] = {
      {{3, 0.5}, 8, {0, 0.5}}, {{0, 0.5}, -10, {3, 0.25}}, {{0, 0.5}, 2, {0, 0.75}}, {{3, 0.5}, 4, {0, 0}},
      {{1, 0.5}, -12, {0, 0}}, {{1, 0.25}, 0, {1, 0.25}},  {{0, 0.5}, 72, {1, 0.5}}, {{2, 0.5}, 0x1p900, {2, 0.5}},
  };
  // The way round is 32 even for the open path, so 72 on from 4 lands at 76 - 64 = 12, halfway
  // along segment 1. 0x1p900 is a whole number of rounds; they must come off before the start is
  // added, as the start would be lost to rounding in the sum.
  const std::vector<Point2D> square{{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  for (const Closure closure : {Closure::AsGiven, Closure::Closed}) {
    const Path path = Path::FromPointVector(square, closure);
    for (const auto& [from, distance, to] : cases) EXPECT_EQ(path.MoveAlong(from, distance), to) << distance;
  }
}

TEST(MoveAlong, PassesOverRepeatedVertices) {
  const Path path = PathThrough({{0, 0}, {8, 0}, {8, 0}, {8, 8}});
  EXPECT_EQ(path.MoveAlong({0, 0.5}, 8), (PathPosition{2, 0.5}));
  EXPECT_EQ(path.MoveAlong({2, 0.5}, -8), (PathPosition{0, 0.5}));
}

TEST(ResampleLine, WidensTheSpacingToDivideTheDistance) {
  const Path path = Corner();
  // Four whole steps of 7 fit into the length of 30, and are widened to 7.5 so that the last point
  // falls on the end.
  EXPECT_THAT(VerticesOf(Path::FromResampledLine(path.coords(), 7)),
              AreAt({{0, 0}, {7.5, 0}, {10, 5}, {10, 12.5}, {10, 20}}));
  EXPECT_THAT(ResampleLine(path.coords(), {0, 8}, 6, 3), AreAt({{8, 0}, {10, 1}, {10, 4}}));
  // The spacing exceeds the path's length of 30, so the second point lies 20 beyond the end.
  EXPECT_THAT(ResampleLine(path.coords(), {}, 0, 50), AreAt({{0, 0}, {10, 40}}));
  EXPECT_THAT(ResampleLine(path.coords(), {}, 10, 0), IsEmpty());
  EXPECT_THAT(ResampleLine(path.coords(), {}, -10, 1), IsEmpty());
}

}  // namespace
}  // namespace pondra
