/*
 * Checks clipping to a window in two ways. Worked cases compare the exact points of the pieces, so
 * their order and starting point matter as well as their shape. Shapes that touch or retrace the
 * border, and thousands of random rings, are instead judged by sampling which places the ring and
 * its clipped parts cover. The last test closes a single line along the border in place, where the
 * way round and the direction of the result are both fixed.
 */
#include "geometry/clip.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "geometry/path/polyline.h"
#include "geometry/ring.h"
#include "support/printers.h"
#include "support/random_ring.h"

namespace pondra {
namespace {

using Points = std::vector<Point2D>;
using Pieces = std::vector<Points>;

constexpr Envelope c_window{0, 0, 10, 10};

Pieces PointsOf(const std::vector<Polyline>& lines) {
  Pieces pieces;
  for (const Polyline& line : lines) pieces.push_back(line.points());
  return pieces;
}

TEST(ClipPolyline, CutsALineIntoThePiecesInside) {
  const struct {
    const char* name;
    Points line;
    // A repeated point comes out once, and a mere touch still gives a piece of one point. The line
    // "passing by" gives none: it reaches x = 0 at y = 11, already above the window.
    Pieces pieces;
  } cases[] = {
      {"in and out", {{-5, 5}, {5, 5}, {5, 5}, {15, 5}}, {{{0, 5}, {5, 5}, {10, 5}}}},
      {"twice through", {{-5, 5}, {15, 5}, {15, 7}, {-5, 7}}, {{{0, 5}, {10, 5}}, {{10, 7}, {0, 7}}}},
      {"touching", {{-5, 5}, {0, 5}, {-5, 6}}, {{{0, 5}}}},
      {"through two corners", {{-5, -5}, {15, 15}}, {{{0, 0}, {10, 10}}}},
      {"grazing a corner", {{-5, 5}, {5, 15}}, {{{0, 10}}}},
      {"passing by", {{-5, 6}, {4, 15}}, {}},
      {"one point", {{1, 1}}, {{{1, 1}}}},
      {"no points", {}, {}},
  };
  for (const auto& [name, line, pieces] : cases) {
    EXPECT_EQ(PointsOf(ClipPolylineToEnvelope(Polyline(line), c_window, ClipMode::OpenLine)), pieces) << name;
  }
}

TEST(ClipPolyline, DoesNotCutARingAtItsStart) {
  // The ring starts inside the window, so the piece that enters at {10, 8} must run on through {5,
  // 5} to {10, 5}. Breaking it at the start would give two pieces.
  const Polyline ring({{5, 5}, {15, 5}, {15, 8}, {5, 8}, {5, 5}});
  EXPECT_EQ(PointsOf(ClipPolylineToEnvelope(ring, c_window, ClipMode::Ring)),
            (Pieces{{{10, 8}, {5, 8}, {5, 5}, {10, 5}}}));
}

TEST(ClipArea, ClosesThePiecesAlongTheBorder) {
  const Points wholeWindow{{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  const struct {
    const char* name;
    Points ring;
    // Parts come back without their first point repeated at the end. Where the ring leaves the
    // window, the border joins the ends: "over a corner" goes from {0, 5} by way of {0, 0} to {5,
    // 0}. Contact that encloses no area inside, such as a flat ring or a spike of no width, gives
    // no part at all.
    Pieces parts;
  } cases[] = {
      {"around", {{-5, -5}, {-5, 15}, {15, 15}, {15, -5}}, {wholeWindow}},
      {"around and touching", {{-5, -5}, {0, 0}, {-5, 15}, {15, 15}, {15, -5}}, {wholeWindow}},
      {"outside", {{20, 20}, {30, 20}, {30, 30}}, {}},
      {"outside along the border", {{0, 2}, {0, 5}, {0, 8}, {-5, 5}, {0, 2}}, {}},
      {"inside", {{1, 1}, {1, 4}, {4, 4}, {1, 1}}, {{{1, 4}, {4, 4}, {1, 1}}}},
      {"over a corner", {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, {{{5, 0}, {5, 5}, {0, 5}, {0, 0}}}},
      {"along two sides", {{0, 0}, {0, 5}, {15, 5}, {15, 0}, {0, 0}}, {{{0, 0}, {0, 5}, {10, 5}, {10, 0}}}},
      {"flat on the border", {{0, 0}, {15, 0}, {-5, 0}, {0, 0}}, {}},
      {"flat on the border through a point of it", {{0, 0}, {5, 0}, {15, 0}, {-5, 0}}, {}},
      {"a spike in from outside", {{-5, -5}, {-1, -5}, {-1, 15}, {4, 15}, {4, 5}, {4, 15}, {-5, 15}}, {}},
      {"inside, open, its ends on two sides", {{0, 5}, {5, 5}, {5, 10}}, {{{0, 5}, {5, 5}, {5, 10}}}},
      {"two prongs",
       {{-5, 1}, {4, 1}, {4, 3}, {-2, 3}, {-2, 6}, {4, 6}, {4, 8}, {-5, 8}},
       {{{0, 1}, {4, 1}, {4, 3}, {0, 3}}, {{0, 6}, {4, 6}, {4, 8}, {0, 8}}}},
      {"no points", {}, {}},
  };
  for (const auto& [name, ring, parts] : cases) {
    EXPECT_EQ(PointsOf(ClipAreaToEnvelope(Polyline(ring), c_window)), parts) << name;
  }
}

/// Whether, on a grid of samples, the clipped parts cover just what the ring covers of the window.
testing::AssertionResult ClipCoversTheSame(const Polyline& ring, const Envelope& window) {
  const std::vector<Polyline> parts = ClipAreaToEnvelope(ring, window);
  constexpr int c_samplesPerSide = 5;
  for (int column = 0; column < c_samplesPerSide; ++column) {
    for (int row = 0; row < c_samplesPerSide; ++row) {
      // The fractions keep samples off whole coordinates, where many of the edges run and a
      // boundary hit would decide the answer. In a window from 0 to 10 the first sample is about
      // {0.64, 1.15}, and the next ones are 2 apart.
      const Point2D sample{window.xmin + EnvelopeWidth(window) * (column + 0.31831) / c_samplesPerSide,
                           window.ymin + EnvelopeHeight(window) * (row + 0.57722) / c_samplesPerSide};
      const auto covers = [sample](const Polyline& line) {
        return LocatePointInRing(sample, line) != RingLocation::Outside;
      };
      // Parts are counted by parity: a sample under two of them is taken as uncovered, just as one
      // under none.
      if ((std::ranges::count_if(parts, covers) % 2 == 1) != covers(ring)) {
        return testing::AssertionFailure()
               << testing::PrintToString(ring.points()) << " became " << testing::PrintToString(PointsOf(parts));
      }
    }
  }
  // The samples all lie within the window, so they cannot show a part that reaches beyond it.
  for (const Polyline& part : parts) {
    if (!EnvelopeContainsEnvelope(window, part.Envelope())) return testing::AssertionFailure() << "a part sticks out";
  }
  return testing::AssertionSuccess();
}

TEST(ClipArea, KeepsWhatTheRingCoversWhereItTouchesOrRetracesTheBorder) {
  const Points aroundTheWindow{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}};
  // The outline runs in to {4, 5}, round a lake from {4, 3} to {6, 7}, and back out along the same
  // cut. The cut has no width, so only the lake may be missing from the window.
  const Points keyhole{{-5, -5}, {30, -5}, {30, 15}, {-5, 15}, {-5, 5}, {4, 5},  {4, 7},
                       {6, 7},   {6, 3},   {4, 3},   {4, 5},   {-5, 5}, {-5, -5}};
  const struct {
    const char* name;
    Points ring;
    // Sampling alone would accept the whole window and the lake as two parts, since their overlap
    // cancels out by parity. Taken as separate areas they would fill the lake, so the count is
    // checked too.
    size_t numParts;
  } cases[] = {
      {"a lake joined to the outline by a cut", keyhole, 1},
      {"a spike to the border and back", {{-5, -5}, {15, -5}, {15, 15}, {4, 15}, {4, 5}, {4, 15}, {-5, 15}}, 1},
      {"a spike in through a corner", {{-5, -5}, {3, 3}, {-5, -5}, {-5, 15}, {15, 15}, {15, -5}}, 1},
      {"a spike along the border",
       {{-5, -5}, {15, -5}, {15, 15}, {5, 15}, {5, 10}, {2, 10}, {5, 10}, {5, 15}, {-5, 15}},
       1},
      {"a lake cut in through a corner",
       {{-5, -5}, {4, 4}, {4, 6}, {6, 6}, {6, 4}, {4, 4}, {-5, -5}, {-5, 15}, {15, 15}, {15, -5}},
       1},
      {"a lake and its cut, the outline off the window",
       {{-5, 5}, {4, 5}, {4, 7}, {6, 7}, {6, 3}, {4, 3}, {4, 5}, {-5, 5}, {-5, 20}, {-20, 20}},
       1},
      {"through a corner", {{-5, -5}, {5, 5}, {-5, 5}}, 1},
      {"along the bottom through a corner",
       {{-5, 0}, {15, 0}, {15, -5}, {5, -5}, {5, 5}, {4, 5}, {4, -5}, {-5, -5}},
       1},
      {"through two corners", {{-5, -5}, {15, 15}, {-5, 15}}, 1},
      {"around the window", aroundTheWindow, 1},
      {"around, touching a corner", {{-5, -5}, {15, -5}, {10, 10}, {15, 15}, {-5, 15}}, 1},
      {"wholly inside", {{1, 1}, {1, 4}, {4, 4}}, 1},
      {"inside, touching the border", {{0, 2}, {3, 1}, {3, 3}}, 1},
      {"the border itself", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1},
      {"a band across the window, as of a hole", {{-5, 3}, {15, 3}, {15, 7}, {-5, 7}}, 1},
  };
  for (const auto& [name, ring, numParts] : cases) {
    EXPECT_TRUE(ClipCoversTheSame(Polyline(ring), c_window)) << name;
    // The caller takes each part of an outline for an area on its own.
    EXPECT_EQ(ClipAreaToEnvelope(Polyline(ring), c_window).size(), numParts) << name;
  }
}

TEST(ClipArea, AgreesWithContainmentOnRandomRings) {
  std::mt19937 random(1);
  for (int trial = 0; trial < 3000; ++trial) {
    Points ring = RandomGridRing(random, 3 + trial % 7, -2, 6);
    // Every other ring drops its last point, to try rings given with and without their closing
    // point.
    if (trial % 2 == 1) ring.pop_back();
    ASSERT_TRUE(ClipCoversTheSame(Polyline(ring), {0, 0, 4, 4}));

    // In tenths, a meeting with the border is no longer computed exactly.
    const auto inTenths = [](double value) { return 0.7 + value * 0.1; };
    // Ring and window go through the same function, so a vertex on the border stays exactly on it:
    // 4 becomes the same double in both. Only crossings between vertices are rounded.
    for (Point2D& point : ring) point = {inTenths(point.x), inTenths(point.y)};
    ASSERT_TRUE(ClipCoversTheSame(Polyline(ring), {inTenths(0), inTenths(0), inTenths(4), inTenths(4)}));
  }
}

/// `ring` with a detour from its vertex `at` that comes back the way it went: out to a point and back, or round a lake
/// and back.
Points WithDetour(Points ring, size_t at, const Points& way, bool roundALake) {
  // `way` needs at least one point. From vertex P, a way A, B, C becomes A, B, C, A, P round a
  // lake and A, B, C, B, P as a spike.
  Points detour = way;
  if (roundALake) {
    detour.push_back(way.front());
  } else {
    // The return skips the last point of the way, so that the turning point is not doubled.
    detour.insert(detour.end(), way.rbegin() + 1, way.rend());
  }
  detour.push_back(ring[at]);
  ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(at) + 1, detour.begin(), detour.end());
  return ring;
}

TEST(ClipArea, AgreesWithContainmentOnRingsThatRetraceThemselves) {
  std::mt19937 random(2);
  const Points aroundTheWindow{{-2, -2}, {6, -2}, {6, 6}, {-2, 6}, {-2, -2}};
  for (int trial = 0; trial < 3000; ++trial) {
    // Two trials in three use an outline that holds the whole window, so that only the detour can
    // take anything away from the cover.
    const Points outline = trial % 3 == 0 ? RandomGridRing(random, 3 + trial % 5, -2, 6) : aroundTheWindow;
    const Points way = RandomGridRing(random, 1 + static_cast<int>(random() % 4), -2, 6);
    // The detour never starts at the last point of the outline, and the way loses its last point
    // because WithDetour adds the return itself.
    const Points ring =
        WithDetour(outline, random() % (outline.size() - 1), Points(way.begin(), way.end() - 1), random() % 2 == 1);
    ASSERT_TRUE(ClipCoversTheSame(Polyline(ring), {0, 0, 4, 4}));
  }
}

TEST(ClosePolylineAlongBox, TakesTheShorterWay) {
  const struct {
    const char* name;
    Points line;
    // Border distances on this window run to 40. Ends at 15 and 5 are 10 apart by way of {0, 10}
    // but 30 the other way round, so the corner {0, 10} is added. The closed line begins at the
    // end with the smaller distance, which is why the line from 35 to 5 is reversed. A line that
    // is closed already, or has an end off the border, stays as it was.
    Points closed;
  } cases[] = {
      {"back over a corner", {{0, 5}, {5, 5}, {5, 10}}, {{0, 5}, {5, 5}, {5, 10}, {0, 10}, {0, 5}}},
      {"reversed, on over a corner", {{5, 0}, {5, 5}, {0, 5}}, {{0, 5}, {5, 5}, {5, 0}, {0, 0}, {0, 5}}},
      {"a tie goes clockwise", {{0, 5}, {10, 5}}, {{0, 5}, {10, 5}, {10, 0}, {0, 0}, {0, 5}}},
      {"one side", {{0, 2}, {5, 5}, {0, 8}}, {{0, 2}, {5, 5}, {0, 8}, {0, 2}}},
      {"an end off the border", {{0, 5}, {5, 5}}, {{0, 5}, {5, 5}}},
      {"closed", {{0, 5}, {5, 5}, {0, 5}}, {{0, 5}, {5, 5}, {0, 5}}},
  };
  for (const auto& [name, points, closed] : cases) {
    Polyline line(points);
    ClosePolylineAlongBox(line, c_window);
    EXPECT_EQ(line.points(), closed) << name;
  }
}

}  // namespace
}  // namespace pondra
