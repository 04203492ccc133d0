#include "geometry/path/offset.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <random>

#include "geometry/path/polyline.h"
#include "geometry/path/polyline_measures.h"
#include "support/point_matchers.h"
#include "support/random_ring.h"

namespace pondra {
namespace {

using testing::IsEmpty;
using Points = std::vector<Point2D>;

constexpr double c_root2 = std::numbers::sqrt2;

TEST(OffsetPolyline, JoinsOuterCornersAndCutsInnerOnes) {
  const struct {
    const char* name;
    Points source;
    double distance;
    Points parallel;
  } cases[] = {
      {"left", {{0, 0}, {10, 0}}, 2, {{0, 2}, {10, 2}}},
      {"repeated and straight", {{0, 0}, {0, 0}, {5, 0}, {5, 0}, {10, 0}}, -2, {{0, -2}, {5, -2}, {10, -2}}},
      {"outer", {{0, 0}, {10, 0}, {10, 10}}, -2, {{0, -2}, {10, -2}, {10 + c_root2, -c_root2}, {12, 0}, {12, 10}}},
      {"inner", {{0, 0}, {10, 0}, {10, 10}}, 2, {{0, 2}, {8, 2}, {8, 10}}},
      {"there and back", {{0, 0}, {8, 0}, {0, 0}}, 1, {{0, 1}, {8, 1}, {9, 0}, {8, -1}, {0, -1}}},
      {"one point", {{3, 3}, {3, 3}}, 1, {}},
      {"no points", {}, 1, {}},
  };
  for (const auto& [name, source, distance, parallel] : cases) {
    EXPECT_THAT(OffsetPolyline(Polyline(source), distance).points(), AreAt(parallel)) << name;
  }
}

TEST(OffsetPolyline, TellsWhereEachPointCameFrom) {
  const Polyline corner({{0, 0}, {10, 0}, {10, 10}});
  Polyline origins(3, {7, 7});
  EXPECT_EQ(OffsetPolyline(corner, -2, origins).Size(), 5);
  EXPECT_EQ(origins.points(), (Points{{0, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 10}}));
  // The crossing stands for the corner that it cuts off.
  EXPECT_EQ(OffsetPolyline(corner, 2, origins).Size(), 3);
  EXPECT_EQ(origins.points(), corner.points());
}

TEST(OffsetPolyline, CutsALoopThatClosesFarBehindItsEnd) {
  // Along many steps of 1, up, back and down across the start: the parallel on the right crosses itself at (48, -2),
  // and the loop that it closes there is longer than the rest, which runs from (0, -2) to (48, -20). Behind 600 steps
  // the crossing lies in the first runs; behind 40 000, also under runs of every doubled length, whose boxes must hold
  // all their points.
  for (const int count : {600, 40000}) {
    SCOPED_TRACE(count);
    const double steps = count;
    Points source;
    for (int x = 0; x <= count; ++x) source.push_back({static_cast<double>(x), 0});
    source.insert(source.end(), {{steps, 20}, {50, 20}, {50, -20}});
    const Polyline loop = OffsetPolyline(Polyline(source), -2);

    ASSERT_EQ(loop.Size(), 1 + (count - 48) + 9);
    EXPECT_THAT(loop.First(), IsAt({48, -2}));
    EXPECT_THAT(loop.Last(), IsAt({48, -2}));
    EXPECT_THAT(loop[1], IsAt({49, -2}));
    EXPECT_THAT(loop[count - 48], IsAt({steps, -2}));
    const Points rest(loop.points().end() - 9, loop.points().end() - 1);
    EXPECT_THAT(rest, AreAt({{steps + c_root2, -c_root2},
                             {steps + 2, 0},
                             {steps + 2, 20},
                             {steps + c_root2, 20 + c_root2},
                             {steps, 22},
                             {50, 22},
                             {50 - c_root2, 20 + c_root2},
                             {48, 20}}));
  }
}

TEST(OffsetPolyline, StopsAtASegmentOnItsOwnLineFarBehindInALongRun) {
  // Out along y = 0, round and up x = 40 in steps of 1/25, past a jog to x = 48, and up x = 48 across the way out. On
  // the right the last parallel, on x = 50, first meets the jog's parallel on its own line, 250 below: that ends the
  // search, and the loop across the way out stays. The jog lies in a run of 16 384 segments far from the last step,
  // among segments of the same bearing whose lines pass 8 to the side. In the other forms the jog and the last segment
  // lean alike, so that their bearing lies inside a band of bearings and not at its edge; there the plain search, which
  // tests every segment, says where the search ends.
  for (const double lean : {0.0, 1.0 / 1024, -3.0 / 1024}) {
    SCOPED_TRACE(lean);
    Points source;
    for (int x = 0; x <= 100; ++x) source.push_back({static_cast<double>(x), 0});
    source.insert(source.end(), {{100, -1500}, {40, -1500}});
    for (int i = 1; i <= 26000; ++i) source.push_back({40, -1500 + i * 0.04});
    source.insert(source.end(), {{48 - 255 * lean, -455}, {48 - 254 * lean, -454}});
    for (int i = 0; i <= 7500; ++i) source.push_back({40, -450 + i * 0.02});
    source.insert(source.end(), {{20, -300}, {20, -200}, {48, -200}, {48 + 300 * lean, 100}});
    const Polyline parallel = OffsetPolyline(Polyline(source), -2);
    EXPECT_THAT(parallel.First(), IsAt({0, -2}));
    EXPECT_EQ(parallel.points(), OffsetPolyline(Polyline(source), -2, Shortcuts::Bypass).points());
  }
}

TEST(OffsetPolyline, StopsAtASegmentOnItsOwnLineInARunThatWasCutBackAndRegrown) {
  // The same way up beside a jog twice: first at 40, as above, then at 2, after the way down at 30 has crossed the way
  // out and cut the parallel back to it. Both jogs lie in the same runs of 8192 and 16 384 segments, and the first
  // search through them sorted their segments; the second must find its own jog on the line of its last parallel, on
  // x = 12, and not the first, which is gone: so the loop across the way out stays.
  for (const double lean : {0.0, 1.0 / 1024, -3.0 / 1024}) {
    SCOPED_TRACE(lean);
    Points source;
    for (int x = 0; x <= 100; ++x) source.push_back({static_cast<double>(x), 0});
    source.push_back({100, -1500});
    for (const double up : {40.0, 2.0}) {
      source.push_back({up, -1500});
      for (int i = 1; i <= 26000; ++i) source.push_back({up, -1500 + i * 0.04});
      source.insert(source.end(), {{up + 8 - 255 * lean, -455}, {up + 8 - 254 * lean, -454}});
      for (int i = 0; i <= 7500; ++i) source.push_back({up, -450 + i * 0.02});
      source.insert(source.end(), {{up - 20, -300}, {up - 20, -200}, {up + 8, -200}, {up + 8 + 300 * lean, 100}});
      if (up == 40.0) source.insert(source.end(), {{30, 100}, {30, -1500}});
    }
    const Polyline parallel = OffsetPolyline(Polyline(source), -2);
    EXPECT_THAT(parallel.First(), IsAt({0, -2}));
    if (lean == 0.0) {
      EXPECT_THAT(parallel.Last(), IsAt({12, 100}));
    }
    EXPECT_EQ(parallel.points(), OffsetPolyline(Polyline(source), -2, Shortcuts::Bypass).points());
  }
}

TEST(OffsetPolyline, DropsTheTipOfASpike) {
  // Inside the slight bend the parallel steps back from (37, 34), the end of its first segment.
  const Polyline parallel = OffsetPolyline(Polyline({{0, 0}, {40, 30}, {70, 60}}), 5);
  const double shift = 5 / c_root2;
  EXPECT_THAT(parallel.points(), AreAt({{-3, 4}, {40 - shift, 30 + shift}, {70 - shift, 60 + shift}}));
}

TEST(OffsetPolyline, GivesTheSameWhenEverySegmentIsTestedForLoops) {
  // Runs of the parallel that lie beside a new segment are passed over only with shortcuts; lines long enough for runs
  // of every length, with crossings far behind the end and segments that only touch or lie along earlier ones.
  std::vector<std::pair<const char*, Points>> sources;
  Points far;  // 600 steps along, up, back and down across the start.
  for (int x = 0; x <= 600; ++x) far.push_back({static_cast<double>(x), 0});
  far.insert(far.end(), {{600, 20}, {50, 20}, {50, -20}});
  sources.emplace_back("far behind", far);
  Points farther;  // The same behind two runs of the longest length, of which only the first is crossed.
  for (int x = 0; x <= 9000; ++x) farther.push_back({static_cast<double>(x), 0});
  farther.insert(farther.end(), {{9000, 20}, {50, 20}, {50, -20}});
  sources.emplace_back("far behind two runs", farther);
  Points along;  // Back at 4 above the way out: at 2 to the left both parallels run on the same line.
  for (int x = 0; x <= 5000; ++x) along.push_back({static_cast<double>(x), 0});
  along.insert(along.end(), {{5000, 4}, {0, 4}, {0, -4}, {2500, -4}, {2500, 8}});
  sources.emplace_back("along itself", along);
  Points spiral;  // Five thousand points winding in, then straight out across every turn.
  for (int i = 0; i < 5000; ++i) {
    const double angle = i * 0.01;
    const double radius = 1000.0 - i * 0.19;
    spiral.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  spiral.push_back({2000, 0});
  sources.emplace_back("spiral", spiral);
  Points zigzag;  // Teeth of exactly the same slopes, far narrower than the distances: every parallel tooth is cut.
  for (int i = 0; i < 4000; ++i) zigzag.push_back({i * 0.25, i % 2 == 0 ? -15.0 : 15.0});
  sources.emplace_back("zigzag", zigzag);
  Points jagged;  // The same, far from the origin, with teeth of slightly differing heights.
  for (int i = 0; i < 4000; ++i) jagged.push_back({4e5 + i * 0.25, -3e5 + (i % 2 == 0 ? -15.0 : 15.0 + (i % 7) * 0.1)});
  sources.emplace_back("jagged far out", jagged);
  // On the right, the way up at 50 crosses the way out, but first meets a step far below it on its own line, which
  // ends the search: that loop stays.
  Points stopped;
  for (int x = 0; x <= 100; ++x) stopped.push_back({static_cast<double>(x), 0});
  stopped.insert(stopped.end(), {{100, -1500}, {40, -1500}});
  for (int y = -1499; y <= -460; ++y) stopped.push_back({40, static_cast<double>(y)});
  stopped.insert(stopped.end(), {{48, -455}, {48, -454}});
  for (int y = -450; y <= -300; ++y) stopped.push_back({40, static_cast<double>(y)});
  stopped.insert(stopped.end(), {{20, -300}, {20, -200}, {48, -200}, {48, 100}});
  sources.emplace_back("stopped by a parallel far away", stopped);
  std::mt19937 random(7);
  for (int seed = 0; seed < 6; ++seed) {
    Points grid = RandomGridRing(random, 3000, 0, 40);
    grid.pop_back();
    sources.emplace_back("on a coarse grid", grid);
  }

  for (const auto& [name, points] : sources) {
    const Polyline source(points);
    for (const double distance : {2.0, -2.0, 0.5, -7.0, 30.0}) {
      SCOPED_TRACE(testing::Message() << name << " at " << distance);
      Polyline fastOrigins;
      Polyline plainOrigins;
      const Polyline fast = OffsetPolyline(source, distance, fastOrigins);
      const Polyline plain = OffsetPolyline(source, distance, plainOrigins, Shortcuts::Bypass);
      ASSERT_FALSE(plain.Empty());
      EXPECT_EQ(fast.points(), plain.points());
      EXPECT_EQ(fastOrigins.points(), plainOrigins.points());
      EXPECT_EQ(OffsetRing(source, distance).points(), OffsetRing(source, distance, Shortcuts::Bypass).points());
    }
  }
  // The plain search cuts the loops too: the parallel of the far loop is the loop, from (48, -2) back to it.
  const Polyline loop = OffsetPolyline(Polyline(far), -2, Shortcuts::Bypass);
  EXPECT_THAT(loop.First(), IsAt({48, -2}));
  EXPECT_THAT(loop.Last(), IsAt({48, -2}));
}

TEST(OffsetRing, GrowsAndShrinksWhicheverWayTheRingRuns) {
  Polyline square({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
  for (const double sense : {1.0, -1.0}) {
    const Polyline grown = OffsetRing(square, 1);
    EXPECT_TRUE(grown.IsClosed());
    // Four strips, and at each corner two triangles with legs of 1 at 45 degrees.
    EXPECT_NEAR(PolylineSignedArea(grown), sense * (100 + 40 + 2 * c_root2), 1e-9);

    const Polyline shrunk = OffsetRing(square, -1);
    EXPECT_TRUE(shrunk.IsClosed());
    EXPECT_EQ(shrunk.Envelope(), (Envelope{1, 1, 9, 9}));
    EXPECT_NEAR(PolylineSignedArea(shrunk), sense * 64, 1e-9);

    EXPECT_EQ(OffsetRing(square, 0).points(), square.points());
    square.Reverse();
  }
  EXPECT_THAT(OffsetRing(Polyline(4, {1, 1}), 1).points(), IsEmpty());
}

TEST(SegmentMissesEnvelope, WhenItPassesByOrOnlyTouches) {
  const Envelope box{0, 0, 10, 10};
  EXPECT_FALSE(SegmentMissesEnvelope({-5, -5}, {15, 15}, box));
  EXPECT_FALSE(SegmentMissesEnvelope({2, 3}, {4, 3}, box));
  EXPECT_TRUE(SegmentMissesEnvelope({-5, 6}, {4, 15}, box));
  EXPECT_TRUE(SegmentMissesEnvelope({-5, 5}, {5, 15}, box));
  EXPECT_TRUE(SegmentMissesEnvelope({0, 2}, {0, 8}, box));
}

}  // namespace
}  // namespace pondra
