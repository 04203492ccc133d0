#include "geometry/path/simplify.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "geometry/path/polyline.h"
#include "support/point_matchers.h"

namespace pondra {
namespace {

using Points = std::vector<Point2D>;

template <class Operation, class... Arguments>
Points After(Operation operation, const Points& points, Arguments... arguments) {
  Polyline line(points);
  operation(line, arguments...);
  return line.points();
}

TEST(TrimPolylineEnds, CutsBothEndsAndAlwaysLeavesSomething) {
  const Points plain{{0, 0}, {10, 0}};
  const Points halved{{0, 0}, {5, 0}, {10, 0}};
  const struct {
    Points line;
    double start;
    double end;
    Points trimmed;
  } cases[] = {
      {plain, 2, 3, {{2, 0}, {7, 0}}},
      {plain, 8, 8, {{4.95, 0}, {5.05, 0}}},
      {plain, -4, 1, {{0, 0}, {9, 0}}},
      {halved, 4.995, 0, {{5, 0}, {10, 0}}},
      {halved, 0, 4.995, {{0, 0}, {5, 0}}},
      {halved, 6, 1, {{6, 0}, {9, 0}}},
      {halved, 4.995, 5.001, {{5, 0}, {5, 0}}},
      {{{1, 1}, {1, 1}}, 1, 1, {{1, 1}, {1, 1}}},
      {{{1, 1}}, 1, 1, {{1, 1}}},
  };
  for (const auto& [line, start, end, trimmed] : cases) {
    EXPECT_THAT(After(TrimPolylineEnds, line, start, end), AreAt(trimmed)) << start << ", " << end;
  }
}

TEST(SimplifyPolyline, KeepsWhatLiesBeyondTheTolerance) {
  const Points bump{{0, 0}, {5, 0.5}, {10, 0}};
  const Points ring{{0, 0}, {0, 5}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  const struct {
    const char* name;
    Points line;
    double tolerance;
    Points simplified;
  } cases[] = {
      {"at the tolerance", bump, 0.5, {{0, 0}, {10, 0}}},
      {"beyond it", bump, 0.4, bump},
      {"first of a tie", {{0, 0}, {4, 2}, {6, 2}, {10, 0}}, 1, {{0, 0}, {4, 2}, {10, 0}}},
      {"past the chord's end", {{0, 0}, {15, 0}, {10, 0}}, 1, {{0, 0}, {15, 0}, {10, 0}}},
      {"ring", ring, 1, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}},
      {"negative tolerance", {{0, 0}, {1, 1}, {3, 3}, {4, 0}}, -1, {{0, 0}, {3, 3}, {4, 0}}},
  };
  for (const auto& [name, line, tolerance, simplified] : cases) {
    EXPECT_EQ(After(SimplifyPolyline, line, tolerance, Shortcuts::Take), simplified) << name;
  }
}

/// Douglas-Peucker as it reads: each span searched for the first of its farthest vertices, each distance worked out
/// from the chord's ends alone, and the halves simplified in turn.
void KeepFarthest(const Points& line, int first, int last, double tolerance, Points& kept) {
  std::optional<int> farthest;
  double farthestDistance = tolerance;
  const Point2D start = line[first];
  const Point2D end = line[last];
  for (int vertex = first + 1; vertex < last; ++vertex) {
    const Point2D point = line[vertex];
    double distance = 0.0;
    if (start == end) {
      distance = std::hypot(point.x - start.x, point.y - start.y);
    } else if (Dot(point - start, end - start) <= 0.0) {
      distance = PointDistance(start, point);
    } else if (Dot(point - start, end - start) >= Dot(end - start, end - start)) {
      distance = PointDistance(end, point);
    } else {
      distance = std::abs(Cross(end - start, point - start)) / VectorLength(end - start);
    }
    if (distance > farthestDistance) {
      farthestDistance = distance;
      farthest = vertex;
    }
  }
  if (!farthest) return;
  KeepFarthest(line, first, *farthest, tolerance, kept);
  kept.push_back(line[*farthest]);
  KeepFarthest(line, *farthest, last, tolerance, kept);
}

Points SimplifiedAsItReads(const Points& line, double tolerance) {
  if (line.size() <= 2) return line;
  Points kept{line.front()};
  KeepFarthest(line, 0, static_cast<int>(line.size()) - 1, std::max(tolerance, 0.0), kept);
  kept.push_back(line.back());
  return kept;
}

Points Scaled(Points line, double scale, Point2D shift = {}) {
  for (Point2D& point : line) point = point * scale + shift;
  return line;
}

struct AwkwardLine {
  const char* name;
  Points line;
  double scale = 1.0;
};

// Long enough for the boxes of the vertices to be searched, and with the odd lines that could lead their bounds astray.
std::vector<AwkwardLine> AwkwardLines() {
  Points zigzag;
  Points ladder;  // runs in line, and rungs that stand equally far from every chord across them
  Points bent;    // a zigzag along a curve, so that its corners are nearly, but not quite, as far
  Points jagged;
  Points ulps;  // corners whose distances from a level chord differ by a few units in the last place
  std::mt19937 draw(7);
  std::uniform_real_distribution<double> jag(-3.0, 3.0);
  for (int i = 0; i < 400; ++i) {
    zigzag.push_back({0.5 * i, i % 2 == 0 ? 0.0 : 2.0});
    ladder.push_back({static_cast<double>(i / 4), (i / 2) % 2 == 0 ? 0.0 : 1.0});
    bent.push_back({0.5 * i, 40.0 * std::sin(i / 60.0) + (i % 2 == 0 ? -1.5 : 1.5)});
    jagged.push_back({0.25 * i, 20.0 * std::cos(i / 90.0) + jag(draw)});
    double corner = i % 2 == 0 ? 1.0 : -1.0;
    for (int step = 0; step < i % 5; ++step) corner = std::nextafter(corner, 2.0 * corner);
    ulps.push_back({static_cast<double>(i), corner});
  }
  ulps.back() = {399.0, 0.0};
  ulps.front() = {0.0, 0.0};
  Points ring = zigzag;
  ring.push_back(ring.front());
  Points still(600, Point2D{3, 4});  // with a chord of no length first
  still[20] = still[30] = still[400] = {3, 9};
  Points repeated;  // runs of one point, each run as long as a leaf of boxes and more
  for (int i = 0; i < 60; ++i) repeated.insert(repeated.end(), 7 + i % 13, Point2D{i * 1.0, (i % 3) * 2.0});
  // A gentle curve under a zigzag: long spans peeled a corner at a time.
  Points peeled;
  for (int i = 0; i < 3000; ++i) peeled.push_back({0.4 * i, 150.0 * std::sin(i / 900.0) + (i % 2 == 0 ? -1.5 : 1.5)});
  return {
      {"zigzag", zigzag},
      {"ladder", ladder},
      {"bent", bent},
      {"jagged", jagged},
      {"ulps", ulps},
      {"ring", ring},
      {"still", still},
      {"repeated", repeated},
      {"peeled", peeled},
      {"far from the origin", Scaled(bent, 1.0, {6.5e6, -4.4e6})},
      {"huge", Scaled(jagged, 1e140), 1e140},
      {"too huge for bounds", Scaled(jagged, 1e200), 1e200},
      {"tiny", Scaled(jagged, 1e-110), 1e-110},
      {"too tiny for bounds", Scaled(bent, 1e-170), 1e-170},
  };
}

TEST(SimplifyPolyline, KeepsTheVerticesThatTheRecursionKeepsTiesIncluded) {
  for (const auto& [name, line, scale] : AwkwardLines()) {
    for (const double tolerance : {0.0, 0.5, 1.0, 1.5, 2.0, 5.0}) {
      const Points expected = SimplifiedAsItReads(line, tolerance * scale);
      for (const Shortcuts shortcuts : {Shortcuts::Take, Shortcuts::Bypass}) {
        EXPECT_EQ(After(SimplifyPolyline, line, tolerance * scale, shortcuts), expected)
            << name << " at " << tolerance << (shortcuts == Shortcuts::Take ? "" : ", plainly");
      }
    }
  }
}

// Halving as a contour does, with a tolerance that grows again in between, one that stays and one below 0.
TEST(ShrinkingSimplification, GivesWhatTheRecursionGivesAtEachTolerance) {
  const double tolerances[] = {16, 8, 4, 2, 1, 0.5, 0.25, 3, 3, 1.5, 0.75, 0.125, 0, -1, 0.0625};
  const Points tooShort{{0, 0}, {5, 5}};
  std::vector<AwkwardLine> lines = AwkwardLines();
  lines.push_back({"two points", tooShort});
  for (const auto& [name, line, scale] : lines) {
    for (const Shortcuts shortcuts : {Shortcuts::Take, Shortcuts::Bypass}) {
      ShrinkingSimplification simplification(Polyline(line), shortcuts);
      for (const double tolerance : tolerances) {
        EXPECT_EQ(simplification.At(tolerance * scale).points(), SimplifiedAsItReads(line, tolerance * scale))
            << name << " at " << tolerance << (shortcuts == Shortcuts::Take ? "" : ", plainly");
      }
    }
  }
}

// A tolerance that is no number is no smaller than the last, and keeps only the ends, as the whole line simplified
// does.
TEST(ShrinkingSimplification, StartsAfreshAfterAToleranceThatIsNoNumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Points line{{0, 0}, {1, 3}, {2, 0}, {3, 3}, {4, 0}};
  for (const Shortcuts shortcuts : {Shortcuts::Take, Shortcuts::Bypass}) {
    ShrinkingSimplification simplification(Polyline(line), shortcuts);
    EXPECT_EQ(simplification.At(1).points(), line);
    EXPECT_EQ(simplification.At(nan).points(), After(SimplifyPolyline, line, nan, shortcuts));
    EXPECT_EQ(simplification.At(0.5).points(), line);
  }
}

TEST(RemoveCollinearPoints, MeasuresFromTheLastPointKept) {
  EXPECT_EQ(After(RemoveCollinearPoints, {{0, 0}, {5, 0}, {10, 0}, {10, 10}}), (Points{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(After(RemoveCollinearPoints, {{0, 0}, {5, 0}, {5, 0}, {5, 5}}), (Points{{0, 0}, {5, 0}, {5, 5}}));
  EXPECT_EQ(After(RemoveCollinearPoints, {{0, 0}, {0.5, 0.009}, {1, 0}}).size(), 2u);
  EXPECT_EQ(After(RemoveCollinearPoints, {{0, 0}, {0.5, 0.01}, {1, 0}}).size(), 3u);
}

TEST(CutPolylineCorners, KeepsEndsAndMidpoints) {
  EXPECT_EQ(After(CutPolylineCorners, {{0, 0}, {10, 0}, {10, 10}}), (Points{{0, 0}, {5, 0}, {10, 5}, {10, 10}}));
  EXPECT_EQ(After(CutPolylineCorners, {{1, 2}}), (Points{{1, 2}}));
}

TEST(StartRingAtMinimumVertex, KeepsARingClosedOrOpen) {
  EXPECT_EQ(After(StartRingAtMinimumVertex, {{5, 0}, {10, 5}, {0, 5}, {5, 0}}),
            (Points{{0, 5}, {5, 0}, {10, 5}, {0, 5}}));
  EXPECT_EQ(After(StartRingAtMinimumVertex, {{5, 0}, {0, 5}, {0, 1}}), (Points{{0, 1}, {5, 0}, {0, 5}}));
}

}  // namespace
}  // namespace pondra
