/*
 * Checks how a percentage along a path becomes a point, and how a chord of given length is laid
 * from there to its other end. The tests put a path into the base slot, call the functions and
 * read the results from the engine's chord cursor, which holds both ends and the search hint from
 * one call to the next. Two tests run each case plainly and with shortcuts and demand identical
 * results, so a change to the quick search or walk must keep even its rounding.
 */
#include "layout/path/path_points.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "engine/paths/working_paths.h"
#include "engine/run/run_state.h"
#include "layout/layout_check_guard.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

class PathPoints : public LayoutFixture {
 protected:
  // The reference is to the slot itself, so the next SetPath replaces the path behind it.
  const Polyline& SetPath(TestMap::Points points) {
    return eng.workingPaths().slots[c_basePathSlot] = Polyline(std::move(points));
  }
  bool Failed() const { return eng.layout().g_geometryFailed; }

  // Both ends refer to the cursor, so a later call changes them; a test that compares two calls
  // has to copy them first.
  const PathPlace& start = eng.chordCursor().g_chordStart;
  const PathPlace& end = eng.chordCursor().g_chordEnd;
};

TEST_F(PathPoints, APlaceLiesOnThePathOrOnItsContinuation) {
  const Polyline& path = SetPath({{0, 0}, {60, 0}, {60, 40}});
  // With the check on, running too far off the path counts as a failure; without it, a place
  // beyond the end is accepted.
  const LayoutCheckGuard check(eng);
  struct Case {
    AlongPath place;
    Point2D point;
    int segment;
    double excess;
    bool fails;
  };
  // The order makes the search step back as well as on.
  for (const Case& test : std::initializer_list<Case>{{{80}, {60, 20}, 2, 0, false},
                                                      {{50}, {50, 0}, 1, 0, false},
                                                      {{50, 9.995}, {60, -0.005}, 2, 0, false},
                                                      {{100.05}, {60, 40}, 2, 0, false},
                                                      {{101}, {60, 41}, 2, 0.9, false},
                                                      {{102}, {60, 42}, 2, 1.9, true},
                                                      {{-0.05}, {0, 0}, 1, 0, false},
                                                      {{-2}, {-2, 0}, 1, -1.9, true}}) {
    SCOPED_TRACE(test.place.percent);
    // The path is 100 long, so percentages are also distances. An overrun of 0.05 is drawn back to
    // the end, and a larger one counts less 0.1: 101 gives 0.9, within the limit of 1, while 102
    // gives 1.9 and fails.
    EXPECT_NEAR(PointAtPathPercent(eng, path, test.place, 1.0), test.excess, 1e-9);
    EXPECT_THAT(start.point, IsAt(test.point));
    EXPECT_EQ(start.segment, test.segment);
    // Cases that pass follow one that fails, so this also requires the failure flag to be set
    // afresh for each place.
    EXPECT_EQ(Failed(), test.fails);
  }

  // The hint lies far beyond the path's two segments, as one left from a longer path would.
  eng.chordCursor().searchHint = 17;
  PointAtPathPercent(eng, path, {10});
  EXPECT_THAT(start.point, IsAt({10, 0}));
}

TEST_F(PathPoints, APlainRunWalksToThePlaceThatTheSearchFinds) {
  // Repeated points, and places just short of a vertex, which count as on the segment behind it, from every hint.
  const Polyline& path =
      SetPath({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 10}, {20, 10}, {30, 10}, {30, 40}});
  const LayoutCheckGuard check(eng);
  // The vertices of this path of 70 lie at 10, 20, 30 and 40, or 14.2857, 28.5714, 42.857 and
  // 57.1428 per cent, and these places fall closely on both sides of them.
  for (const double percent :
       {0.5, 14.28, 14.2857, 14.29, 28.57, 28.5714, 28.58, 42.857, 42.86, 57.1428, 57.15, 99.99}) {
    for (const double added : {0.0, -0.005, -0.02, 0.005}) {
      for (int hint = -1; hint < path.Size(); ++hint) {
        SCOPED_TRACE(testing::Message() << percent << " + " << added << " from " << hint);
        std::array<PathPlace, 2> places;
        for (const bool plain : {false, true}) {
          eng.runState().m_plain = plain;
          eng.chordCursor().searchHint = hint;
          PointAtPathPercent(eng, path, {percent, added});
          places[plain ? 1 : 0] = start;
        }
        eng.runState().m_plain = false;
        EXPECT_EQ(places[0].point, places[1].point);
        EXPECT_EQ(places[0].segment, places[1].segment);
      }
    }
  }
  // Along 70, 0.005 short of the vertex at 20 counts as on the segment after it, which starts there.
  eng.runState().m_plain = true;
  eng.chordCursor().searchHint = 0;
  PointAtPathPercent(eng, path, {0, 19.995});
  // The place is extended backwards from (10, 10) along the segment after the vertex, which gives
  // (9.995, 10) rather than (10, 9.995).
  EXPECT_THAT(start.point, IsAt({9.995, 10}));
  EXPECT_EQ(start.segment, 4);
  eng.runState().m_plain = false;
}

// Once walks have looked at as many vertices as a path has, they pass over runs of vertices inside the circle; the
// chord must end where a walk that looks at every vertex ends it, ties on the circle included: dense zigzags, as of a
// line of many points, jags, repeated points, far from the origin, forwards and backwards.
TEST_F(PathPoints, AChordThatPassesOverRunsOfVerticesEndsWhereAPlainWalkEndsIt) {
  std::mt19937 draw(3);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  // At several million, neighbouring doubles lie about 1e-9 apart, so rounding can decide whether
  // a vertex falls inside the circle.
  for (const Point2D offset : {Point2D{0, 0}, Point2D{6.5e6, -4.4e6}}) {
    for (int kind = 0; kind < 3; ++kind) {
      TestMap::Points points;
      for (int i = 0; i < 2000; ++i) {
        Point2D point{0.16 * i, i % 2 == 0 ? -15.0 : 15.0};
        if (kind == 1) point = {0.5 * i + unit(draw), 3.0 * unit(draw)};
        // Sixteen points share each place, and neighbouring places are 5 apart.
        if (kind == 2) point = {4.0 * (i / 16), (i / 16) % 2 == 0 ? 0.0 : 3.0};
        points.push_back(offset + point);
      }
      const Polyline& path = SetPath(points);
      const LayoutCheckGuard check(eng);
      for (int round = 0; round < 3000; ++round) {
        const double percent = 50.0 + 50.0 * unit(draw);
        // A chord as long as the distance to a vertex, which lies on the circle.
        double chord = 40.0 * unit(draw);
        if (round % 4 == 0) {
          PointAtPathPercent(eng, path, {percent});
          // The vertex lies 20 segments away in the chord's direction, held within the path;
          // copysign then gives the measured distance that direction again.
          const Point2D vertex = path[std::clamp(start.segment + (chord > 0 ? 20 : -20), 0, path.Size() - 1)];
          chord = std::copysign(PointDistanceHypot(start.point, vertex), chord);
        }
        SCOPED_TRACE(testing::Message() << kind << " round " << round << ": " << percent << ", " << chord);
        std::array<PathPlace, 2> ends;
        std::array<double, 2> excesses{};
        std::array<bool, 2> failures{};
        for (const bool plain : {false, true}) {
          eng.runState().m_plain = plain;
          // The same hint for both walks keeps the first from helping the second.
          eng.chordCursor().searchHint = 0;
          PointAtPathPercent(eng, path, {percent}, 1.0);
          excesses[plain] = NextPointAtChordDistance(eng, c_basePathSlot, {percent}, chord, 1.0);
          ends[plain] = end;
          failures[plain] = Failed();
        }
        eng.runState().m_plain = false;
        // Equality is exact on purpose: a tolerance would hide a tie on the circle that the two
        // walks settle differently.
        ASSERT_EQ(ends[0].point, ends[1].point);
        ASSERT_EQ(ends[0].segment, ends[1].segment);
        ASSERT_EQ(excesses[0], excesses[1]);
        ASSERT_EQ(failures[0], failures[1]);
      }
      // Shows that the boxes over runs of vertices were really built; otherwise two plain walks
      // might have been compared.
      EXPECT_NE(path.RunBoxes(), nullptr);
    }
  }
}

TEST_F(PathPoints, AChordEndsAtItsLengthAsTheCrowFlies) {
  const Polyline& path = SetPath({{0, 0}, {60, 0}, {60, 40}});
  const LayoutCheckGuard check(eng);
  struct Case {
    double percent, chord;
    Point2D point;
    double excess;
    bool fails;
  };
  for (const Case& test : std::initializer_list<Case>{{2, 5, {7, 0}, 0, false},
                                                      {30, 5, {35, 0}, 0, false},
                                                      {57, 5, {60, 4}, 0, false},
                                                      {64, -5, {57, 0}, 0, false},
                                                      {98, 5, {60, 43}, 3, false},
                                                      {99, 5, {60, 44}, 4, true},
                                                      {101, 5, {60, 46}, 6, true},
                                                      {1, -5, {-4, 0}, -4, true},
                                                      {30, 0, {30, 0}, 0, true}}) {
    SCOPED_TRACE(test.percent);
    // The start may overrun by 3 as well, so in the case at 101 it is the chord's end, 6 beyond
    // the path, that exceeds the limit.
    PointAtPathPercent(eng, path, {test.percent}, 3.0);
    EXPECT_NEAR(NextPointAtChordDistance(eng, c_basePathSlot, {test.percent}, test.chord, 3.0), test.excess, 1e-9);
    EXPECT_THAT(end.point, IsAt(test.point));
    // The distance grows by the chord, not by the way along the path: from 57 a chord of 5 cuts
    // the corner to (60, 4), which is 64 along the path, yet the distance reads 62.
    EXPECT_NEAR(end.distance, test.percent + test.chord, 1e-9);
    EXPECT_EQ(Failed(), test.fails);
  }
}

TEST_F(PathPoints, OnlyAPathThatCannotBeFollowedFailsWithoutTheCheck) {
  SetPath({{0, 0}, {100, 0}});
  PlaceChordOnPath(eng, c_basePathSlot, {150}, 5);
  EXPECT_FALSE(Failed());

  // No point, a single point, and a last segment without length: none of them gives a direction in
  // which to continue beyond the end.
  for (const TestMap::Points& points : {TestMap::Points{}, {{5, 5}}, {{0, 0}, {9, 0}, {9, 0}}}) {
    SetPath(points);
    PlaceChordOnPath(eng, c_basePathSlot, {150}, 5);
    EXPECT_TRUE(Failed()) << points.size();
  }
}

TEST(CircleAndSegment, MeetAtTheCrossingOnOrNearestToTheSegment) {
  constexpr Point2D c_centre{10, 10};
  EXPECT_THAT(IntersectCircleSegment(c_centre, 5, {{10, 13}, {20, 13}}), IsAt({14, 13}));
  EXPECT_THAT(IntersectCircleSegment(c_centre, 5, {{13, 10}, {13, 0}}), IsAt({13, 6}));
  EXPECT_THAT(IntersectCircleSegment(c_centre, 5, {{0, 15}, {20, 15}}), IsAt({10, 15}));
  // The line crosses the circle at x = 6 and x = 14, both off the segment; 14 is nearer, 2 from
  // its end against 5.
  EXPECT_THAT(IntersectCircleSegment(c_centre, 5, {{11, 13}, {12, 13}}), IsAt({14, 13}));
  // The line passes 6 from the centre and never meets the circle of radius 5, so the segment's end
  // is the answer.
  EXPECT_THAT(IntersectCircleSegment(c_centre, 5, {{0, 16}, {20, 16}}), IsAt({20, 16}));
}

}  // namespace
}  // namespace pondra
