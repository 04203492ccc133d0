/*
 * Checks RingStripLocator's answers in two ways: against results written by hand for a small
 * square, and against LocatePointInRing, given the same point and ring, where the shape is too
 * irregular for that. The comparing tests build one locator for a ring and put many points to it,
 * over random grids, a wavy outline far from the origin and a ring with an infinite vertex.
 */
#include "geometry/index/ring_strip_locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "support/printers.h"
#include "support/random_ring.h"

namespace pondra {
namespace {

TEST(RingStripLocator, TellsInsideOutsideEdgeAndVertex) {
  const std::vector<Point2D> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const RingStripLocator locator(square);
  EXPECT_EQ(locator.Locate({5, 5}), RingLocation::Inside);
  EXPECT_EQ(locator.Locate({0, 5}), RingLocation::OnEdge);
  EXPECT_EQ(locator.Locate({5, 10}), RingLocation::OnEdge);
  EXPECT_EQ(locator.Locate({10, 0}), RingLocation::OnVertex);
  EXPECT_EQ(locator.Locate({0, 0}), RingLocation::OnVertex);  // closed by the edge from the last vertex
  EXPECT_EQ(locator.Locate({11, 5}), RingLocation::Outside);
  EXPECT_EQ(locator.Locate({5, 11}), RingLocation::Outside);
  EXPECT_EQ(locator.Locate({std::nan(""), 5}), RingLocation::Outside);
  EXPECT_EQ(RingStripLocator(std::vector<Point2D>{}).Locate({0, 0}), RingLocation::Outside);
}

// The coarse grid gives repeated points, upright edges, and points on the strips' bounds and on the ring.
TEST(RingStripLocator, AgreesWithTheRingTestOnRandomRings) {
  // One generator with a fixed seed draws the rings and the points in turn, so changing a count
  // here also changes the later cases.
  std::mt19937 random(7);
  for (int numVertices = 1; numVertices < 150; numVertices += 4) {
    std::vector<Point2D> ring = RandomGridRing(random, numVertices, 0, 20);
    if (numVertices % 2 == 0) ring.pop_back();  // with and without the first point repeated
    const RingStripLocator locator(ring);
    for (const Point2D point : RandomGridRing(random, 300, -1, 21)) {
      ASSERT_EQ(locator.Locate(point), LocatePointInRing(point, ring)) << numVertices << testing::PrintToString(point);
    }
  }
}

TEST(RingStripLocator, AgreesWithTheRingTestAroundAWavyRingFarFromTheOrigin) {
  const Point2D centre{512345.6, 4102030.4};
  std::vector<Point2D> ring;
  for (int vertex = 0; vertex < 500; ++vertex) {
    const double angle = 2.0 * std::numbers::pi * vertex / 500;
    // The reach swings between 700 and 1300 nine times on the way round, so a straight line can
    // cross the outline many times.
    const double reach = 1000.0 * (1.0 + 0.3 * std::sin(9.0 * angle));
    ring.push_back(centre + Point2D{reach * std::cos(angle), reach * std::sin(angle)});
  }
  const RingStripLocator locator(ring);
  constexpr int c_steps = 150;
  for (int i = -2; i <= c_steps + 2; ++i) {
    for (int j = -2; j <= c_steps + 2; ++j) {
      // A step is 2800 / 150, about 18.7. With i = -2 the offset is -1437.3, so the grid goes past
      // the farthest reach of 1300 on all sides.
      const Point2D point = centre + Point2D{-1400.0 + 2800.0 * i / c_steps, -1400.0 + 2800.0 * j / c_steps};
      ASSERT_EQ(locator.Locate(point), LocatePointInRing(point, ring)) << testing::PrintToString(point);
    }
  }
  // These are exact copies of stored vertices, so no rounding can move them off the ring;
  // ring[499] is where the closing edge begins.
  for (const Point2D vertex : {ring[0], ring[123], ring[499]})
    EXPECT_EQ(locator.Locate(vertex), RingLocation::OnVertex);
}

TEST(RingStripLocator, ScansARingThatIsNotFiniteWhole) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::vector<Point2D> ring{{0, 0}, {0, 10}, {infinity, 5}, {10, 0}};
  const RingStripLocator locator(ring);
  for (const Point2D point : {Point2D{5, 5}, {0, 5}, {20, 5}, {-1, 5}, {10, 0}}) {
    EXPECT_EQ(locator.Locate(point), LocatePointInRing(point, ring)) << testing::PrintToString(point);
  }
}

}  // namespace
}  // namespace pondra
