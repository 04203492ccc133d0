#include "geometry/path/simplify.h"

#include <gmock/gmock.h>

#include <cmath>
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
    EXPECT_EQ(After(SimplifyPolyline, line, tolerance), simplified) << name;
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

TEST(SimplifyPolyline, KeepsTheVerticesThatTheRecursionKeepsTiesIncluded) {
  Points zigzag;
  Points ladder;  // runs in line, and rungs that stand equally far from every chord across them
  Points bent;    // a zigzag along a curve, so that its corners are nearly, but not quite, as far
  Points jagged;
  std::mt19937 draw(7);
  std::uniform_real_distribution<double> jag(-3.0, 3.0);
  for (int i = 0; i < 400; ++i) {
    zigzag.push_back({0.5 * i, i % 2 == 0 ? 0.0 : 2.0});
    ladder.push_back({static_cast<double>(i / 4), (i / 2) % 2 == 0 ? 0.0 : 1.0});
    bent.push_back({0.5 * i, 40.0 * std::sin(i / 60.0) + (i % 2 == 0 ? -1.5 : 1.5)});
    jagged.push_back({0.25 * i, 20.0 * std::cos(i / 90.0) + jag(draw)});
  }
  Points ring = zigzag;
  ring.push_back(ring.front());
  Points still(50, Point2D{3, 4});
  still[20] = still[30] = {3, 9};
  for (const auto& [name, line] : {std::pair{"zigzag", zigzag},
                                   {"ladder", ladder},
                                   {"bent", bent},
                                   {"jagged", jagged},
                                   {"ring", ring},
                                   {"still", still}}) {
    for (const double tolerance : {0.0, 0.5, 1.0, 1.5, 2.0, 5.0}) {
      EXPECT_EQ(After(SimplifyPolyline, line, tolerance), SimplifiedAsItReads(line, tolerance))
          << name << " at " << tolerance;
    }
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
