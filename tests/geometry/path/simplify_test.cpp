#include "geometry/path/simplify.h"

#include <gmock/gmock.h>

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
