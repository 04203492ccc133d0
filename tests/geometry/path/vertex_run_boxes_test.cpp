#include "geometry/path/vertex_run_boxes.h"

#include <gmock/gmock.h>

#include <limits>
#include <random>
#include <vector>

namespace pondra {
namespace {

using Points = std::vector<Point2D>;

bool Outside(Point2D centre, double radiusSquared, Point2D vertex) {
  return PointDistanceSquared(centre, vertex) >= radiusSquared;
}

/// Lines of the kinds that a walk meets: a dense zigzag, jags, runs of one repeated point, at a scale and an offset.
Points AwkwardLine(int kind, int count, double scale, Point2D offset, std::mt19937& draw) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  Points line;
  for (int i = 0; i < count; ++i) {
    const double along = 0.16 * i;
    Point2D point{along, i % 2 == 0 ? -15.0 : 15.0};
    if (kind == 1) point = {along + 0.1 * unit(draw), 3.0 * unit(draw)};
    if (kind == 2) point = {0.5 * (i / 37), (i / 37) % 2 == 0 ? 0.0 : 2.0};
    line.push_back(offset + point * scale);
  }
  return line;
}

// Every vertex that a walk passes over must be inside as the walk's own test rounds; the walk never passes over the
// vertex where it must stop, nor one beyond it. Radii through a vertex exactly give the ties: such a vertex is outside.
TEST(VertexRunBoxes, PassOnlyOverVerticesInsideAndStopWhereAWalkMust) {
  std::mt19937 draw(5);
  int passedOver = 0;
  for (const double scale : {1.0, 1e-3, 1e4}) {
    for (const Point2D offset : {Point2D{0, 0}, Point2D{6.5e6, -4.4e6}}) {
      for (int kind = 0; kind < 3; ++kind) {
        const Points line = AwkwardLine(kind, 3000, scale, offset * scale, draw);
        const VertexRunBoxes boxes(line);
        const int last = static_cast<int>(line.size()) - 1;
        std::uniform_int_distribution<int> vertexAt(0, last);
        std::uniform_real_distribution<double> radius(0.0, 60.0 * scale);
        for (int round = 0; round < 400; ++round) {
          const int from = vertexAt(draw);
          const int step = round % 2 == 0 ? 1 : -1;
          const int stop = step > 0 ? std::max(from, last - round % 3 * 100) : std::min(from, round % 3 * 100);
          const Point2D centre = line[static_cast<size_t>(vertexAt(draw))];
          const double r = radius(draw);
          const double radiusSquared =
              round % 5 == 0 ? PointDistanceSquared(centre, line[static_cast<size_t>(vertexAt(draw))]) : r * r;
          const int next = boxes.NextToLookAt(centre, radiusSquared, from, step, stop);
          SCOPED_TRACE(testing::Message() << scale << " " << kind << " round " << round);
          ASSERT_TRUE(step > 0 ? next >= from && next <= stop : next <= from && next >= stop);
          for (int vertex = from; vertex != next; vertex += step) {
            ASSERT_FALSE(Outside(centre, radiusSquared, line[static_cast<size_t>(vertex)])) << vertex;
          }
          passedOver += std::abs(next - from);
        }
      }
    }
  }
  // Not a walk that never passes over anything.
  EXPECT_GT(passedOver, 100000);
}

TEST(VertexRunBoxes, PassOverWholeRunsOfALineInsideTheCircle) {
  Points line;
  for (int i = 0; i < 1000; ++i) line.push_back({0.01 * i, i % 2 == 0 ? 0.0 : 1.0});
  const VertexRunBoxes boxes(line);
  // The circle of radius 5 about the start holds the vertices at y = 1 up to x = 4.89; the first outside is 491, within
  // the run from 488, and runs start at multiples of 4.
  EXPECT_EQ(boxes.NextToLookAt({0, 0}, 25.0, 0, 1, 999), 488);
  EXPECT_EQ(boxes.NextToLookAt({0, 0}, 25.0, 2, 1, 999), 488);
  // Within that run the walk looks at the vertex itself.
  EXPECT_EQ(boxes.NextToLookAt({0, 0}, 25.0, 490, 1, 999), 490);
  // Backwards from the end, vertex 999, the first outside is 508 (at y = 0), in the run from 508 to 511.
  EXPECT_EQ(boxes.NextToLookAt({9.99, 1}, 25.0, 999, -1, 0), 511);
  // Never onto the stop, nor beyond it.
  EXPECT_EQ(boxes.NextToLookAt({0, 0}, 1e6, 0, 1, 999), 996);
  EXPECT_EQ(boxes.NextToLookAt({0, 0}, 1e6, 0, 1, 100), 100);
  EXPECT_EQ(boxes.NextToLookAt({0, 0}, 1e6, 0, 1, 101), 100);
  EXPECT_EQ(boxes.NextToLookAt({0, 0}, 1e6, 999, -1, 0), 3);
}

// A vertex whose x is no number is never outside, but a run that starts with it has no x in its box, and the box of a
// pair of runs must not lose the x of the other vertices of that run: here vertex 5 lies far out.
TEST(VertexRunBoxes, NeverPassOverAVertexOutsideInARunThatStartsWithoutX) {
  Points line(16, Point2D{0, 0});
  line[4] = {std::numeric_limits<double>::quiet_NaN(), 0};
  line[5] = {100, 0};
  const VertexRunBoxes boxes(line);
  EXPECT_EQ(boxes.NextToLookAt({0, 0}, 100, 0, 1, 15), 4);
  EXPECT_EQ(boxes.NextToLookAt({0, 0}, 100, 15, -1, 0), 7);
}

}  // namespace
}  // namespace pondra
