#include "geometry/index/area_strip_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/path/path.h"
#include "geometry/path/polyline.h"
#include "geometry/ring.h"
#include "geometry/segment.h"
#include "support/printers.h"
#include "support/random_ring.h"

namespace pondra {
namespace {

AreaStripIndex IndexOf(const std::vector<Point2D>& ring, const std::vector<Polyline>& holes = {}, bool plain = false,
                       EdgePoints edgePoints = EdgePoints::All) {
  const Path path = Path::FromPointVector(ring);
  AreaStripIndex index;
  index.Build(path, holes, path.Envelope(), plain, edgePoints);
  return index;
}

TEST(AreaStripIndex, LeavesOutHolesButNotTheirEdges) {
  const AreaStripIndex index =
      IndexOf({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, {Polyline({{3, 3}, {3, 7}, {7, 7}, {7, 3}, {3, 3}})});
  for (const Point2D inside : {Point2D{2, 5}, {3, 5}, {0, 5}, {10, 10}, {3, 1}, {7, 1}}) {
    EXPECT_TRUE(index.ContainsPoint(inside)) << testing::PrintToString(inside);
  }
  EXPECT_FALSE(index.ContainsPoint({5, 5}));
  EXPECT_FALSE(index.ContainsPoint({5, 15}));
}

TEST(AreaStripIndex, CountsARayThroughTheStartVertexOnce) {
  EXPECT_TRUE(IndexOf({{5, 10}, {10, 5}, {5, 0}, {0, 5}, {5, 10}}).ContainsPoint({5, 5}));
}

TEST(AreaStripIndex, AFlatAreaContainsNothing) {
  EXPECT_FALSE(IndexOf({{0, 0}, {10, 0}, {0, 0}}, {Polyline({{3, 0}, {7, 0}, {3, 0}})}).ContainsPoint({5, 0}));
  EXPECT_FALSE(IndexOf({}).ContainsPoint({0, 0}));
}

TEST(AreaStripIndex, TellsABoxThatNoEdgeComesNear) {
  // A triangle whose long edge runs from corner to corner of its extent.
  const AreaStripIndex triangle = IndexOf({{0, 0}, {100, 0}, {100, 100}, {0, 0}});
  const struct {
    const char* where;
    Envelope box;
    bool clear;
  } cases[] = {{"well inside", {60, 10, 90, 40}, true},
               {"above the long edge, within its box", {10, 60, 40, 90}, true},
               {"across the long edge", {40, 30, 60, 50}, false},
               {"touching the long edge at a corner", {40, 40, 45, 45}, false},
               {"across the bottom edge", {20, -5, 30, 5}, false},
               {"round the whole area", {-10, -10, 110, 110}, false},
               {"beyond the extent", {200, 200, 210, 210}, true},
               {"not a box", {60, 40, 50, 10}, false}};
  for (const auto& [where, box, clear] : cases) EXPECT_EQ(triangle.IsBoxClearOfEdges(box), clear) << where;

  // A ring that is left open gives no answer that could hold for the whole box, and nor do coordinates too large.
  EXPECT_FALSE(IndexOf({{0, 0}, {100, 0}, {100, 100}}).IsBoxClearOfEdges({60, 10, 90, 40}));
  EXPECT_FALSE(IndexOf({{0, 0}, {1e200, 0}, {1e200, 1e200}, {0, 0}}).IsBoxClearOfEdges({6e199, 1e199, 9e199, 4e199}));
  EXPECT_FALSE(triangle.IsBoxClearOfEdges({1e200, 1e200, 2e200, 2e200}));
}

TEST(AreaStripIndex, AgreesWithTheRingTestsOnRandomRings) {
  std::mt19937 random(1);
  for (int numVertices = 4; numVertices < 130; numVertices += 3) {
    const std::vector<Point2D> ring = RandomGridRing(random, numVertices, 0, 20);
    const Path path = Path::FromPointVector(ring);
    const AreaStripIndex index = IndexOf(ring);
    const AreaStripIndex plain = IndexOf(ring, {}, true);
    for (const Point2D point : RandomGridRing(random, 200, -1, 21)) {
      bool onBoundary = false;
      for (size_t i = 1; i < ring.size(); ++i) {
        onBoundary |=
            Cross(ring[i - 1] - point, ring[i] - point) == 0 && Dot(ring[i - 1] - point, ring[i] - point) <= 0;
      }
      const bool inside = LocatePointInRing(point, ring) == RingLocation::Inside;
      ASSERT_EQ(index.ContainsPoint(point), inside || onBoundary) << numVertices << testing::PrintToString(point);
      ASSERT_EQ(plain.ContainsPoint(point), inside || onBoundary) << numVertices << testing::PrintToString(point);
      ASSERT_TRUE(onBoundary || PointInCoordRing(point, path) == inside) << numVertices;
    }
  }
}

// Random rings on a grid cross themselves and run along themselves. An index that counts the points of the edges as
// the rings' own test does answers as that test, at every scale: also where the coordinates are so small that the
// products of the test lose all their digits, and where they are huge.
TEST(AreaStripIndex, CountsTheEdgesAsTheRingTestWhenAskedTo) {
  std::mt19937 random(2);
  for (const double scale : {1.0, std::ldexp(1.0, -1070), std::ldexp(1.0, 500)}) {
    for (int numVertices = 4; numVertices < 130; numVertices += 3) {
      std::vector<Point2D> ring = RandomGridRing(random, numVertices, 0, 20);
      std::vector<Point2D> points = RandomGridRing(random, 200, -1, 21);
      for (Point2D& point : ring) point = point * scale;
      for (Point2D& point : points) point = point * scale;
      const AreaStripIndex index = IndexOf(ring, {}, false, EdgePoints::AsRingTest);
      for (const Point2D point : points) {
        ASSERT_EQ(index.ContainsPoint(point), LocatePointInRing(point, ring) != RingLocation::Outside)
            << scale << " " << numVertices << testing::PrintToString(point);
      }
    }
  }
  // Along a spur that goes out and comes back the rays agree, and the point is outside; at its tip it is a vertex.
  const AreaStripIndex spur = IndexOf({{0, 0}, {0, 10}, {10, 10}, {10, 5}, {20, 5}, {10, 5}, {10, 0}, {0, 0}}, {},
                                      false, EdgePoints::AsRingTest);
  EXPECT_FALSE(spur.ContainsPoint({15, 5}));
  EXPECT_TRUE(spur.ContainsPoint({20, 5}));
  EXPECT_TRUE(spur.ContainsPoint({10, 7}));
  EXPECT_TRUE(IndexOf({{0, 0}, {0, 10}, {10, 10}, {10, 5}, {20, 5}, {10, 5}, {10, 0}, {0, 0}}).ContainsPoint({15, 5}));
}

/// A ring that winds in and out around `centre`, far from the origin as map coordinates are.
std::vector<Point2D> WavyRing(Point2D centre, double radius, int numVertices) {
  std::vector<Point2D> ring;
  for (int vertex = 0; vertex < numVertices; ++vertex) {
    const double angle = 2.0 * std::numbers::pi * vertex / numVertices;
    const double reach = radius * (1.0 + 0.3 * std::sin(7.0 * angle));
    ring.push_back(centre + Point2D{reach * std::cos(angle), reach * std::sin(angle)});
  }
  ring.push_back(ring.front());
  return ring;
}

double DistanceToRing(Point2D point, const std::vector<Point2D>& ring) {
  double nearest = INFINITY;
  for (size_t i = 1; i < ring.size(); ++i)
    nearest = std::min(nearest, PointSegmentDistance(point, ring[i - 1], ring[i]));
  return nearest;
}

// Most points are answered by the cells that no edge comes near, the rest by the edges of their strip.
TEST(AreaStripIndex, AgreesWithTheRingTestsThroughoutAWavyAreaWithAHole) {
  const Point2D centre{512345.6, 4102030.4};
  const std::vector<Point2D> outer = WavyRing(centre, 1000.0, 400);
  const std::vector<Point2D> hole = WavyRing(centre + Point2D{150.0, -80.0}, 300.0, 90);
  const Path path = Path::FromPointVector(outer);
  const AreaStripIndex index = IndexOf(outer, {Polyline(hole)});
  // The plain index casts every ray against all the edges, with no grid and no strips.
  const AreaStripIndex plain = IndexOf(outer, {Polyline(hole)}, true);

  const Envelope extent = path.Envelope();
  constexpr int c_steps = 120;
  for (int i = -2; i <= c_steps + 2; ++i) {
    for (int j = -2; j <= c_steps + 2; ++j) {
      const Point2D point{extent.xmin + EnvelopeWidth(extent) * i / c_steps,
                          extent.ymin + EnvelopeHeight(extent) * j / c_steps};
      if (DistanceToRing(point, outer) < 1e-3 || DistanceToRing(point, hole) < 1e-3) continue;
      const bool inside = LocatePointInRing(point, outer) == RingLocation::Inside &&
                          LocatePointInRing(point, hole) == RingLocation::Outside;
      ASSERT_EQ(index.ContainsPoint(point), inside) << testing::PrintToString(point);
      ASSERT_EQ(plain.ContainsPoint(point), inside) << testing::PrintToString(point);
    }
  }
  for (const Point2D vertex : {outer[10], outer[211], hole[5]}) {
    EXPECT_TRUE(index.ContainsPoint(vertex));
    EXPECT_TRUE(plain.ContainsPoint(vertex));
  }
  EXPECT_FALSE(plain.IsBoxClearOfEdges({centre.x - 10, centre.y - 10, centre.x + 10, centre.y + 10}));
  EXPECT_FALSE(plain.GridContainsEnvelope({centre.x - 10, centre.y - 10, centre.x + 10, centre.y + 10}));
}

// Whatever box the grid vouches for, the point test agrees at every point of it; and it vouches for a box well inside.
TEST(AreaStripIndex, VouchesForABoxOnlyWhereEveryPointOfItIsInside) {
  const Point2D centre{512345.6, 4102030.4};
  const std::vector<Point2D> outer = WavyRing(centre, 1000.0, 400);
  const AreaStripIndex index = IndexOf(outer, {Polyline(WavyRing(centre + Point2D{150.0, -80.0}, 300.0, 90))});

  EXPECT_TRUE(index.GridContainsEnvelope(GrowEnvelope(EnvelopeFromPoint(centre + Point2D{-600.0, 0.0}), 20.0, 20.0)));
  const Envelope acrossTheOutline = GrowEnvelope(EnvelopeFromPoint(outer[100]), 5.0, 5.0);
  const Envelope inTheHole = GrowEnvelope(EnvelopeFromPoint(centre + Point2D{150.0, -80.0}), 5.0, 5.0);
  for (const Envelope& box : {acrossTheOutline, inTheHole, Envelope{1, 1, -1, -1}}) {
    EXPECT_FALSE(index.GridContainsEnvelope(box)) << testing::PrintToString(box);
  }

  constexpr int c_boxes = 40;
  constexpr int c_steps = 8;
  int numVouched = 0;
  for (int i = 0; i < c_boxes; ++i) {
    for (int j = 0; j < c_boxes; ++j) {
      const Point2D corner = centre + Point2D{-1400.0 + 2800.0 * i / c_boxes, -1400.0 + 2800.0 * j / c_boxes};
      const Envelope box{corner.x, corner.y, corner.x + 90.0, corner.y + 50.0};
      if (!index.GridContainsEnvelope(box)) continue;
      ++numVouched;
      for (int x = 0; x <= c_steps; ++x) {
        for (int y = 0; y <= c_steps; ++y) {
          const Point2D point{box.xmin + EnvelopeWidth(box) * x / c_steps,
                              box.ymin + EnvelopeHeight(box) * y / c_steps};
          ASSERT_TRUE(index.ContainsPoint(point)) << testing::PrintToString(point);
        }
      }
    }
  }
  EXPECT_GT(numVouched, c_boxes * c_boxes / 10);
}

}  // namespace
}  // namespace pondra
