#include "geometry/index/area_strip_index.h"

#include <gtest/gtest.h>

#include "geometry/path.h"
#include "geometry/polyline.h"
#include "geometry/ring.h"
#include "support/printers.h"
#include "support/random_ring.h"

namespace pondra {
namespace {

AreaStripIndex IndexOf(const std::vector<Point2D>& ring, const std::vector<Polyline>& holes = {}) {
  const Path path = Path::FromPointVector(ring);
  AreaStripIndex index;
  index.Build(path, holes, path.Envelope());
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

TEST(AreaStripIndex, AgreesWithTheRingTestsOnRandomRings) {
  std::mt19937 random(1);
  for (int numVertices = 4; numVertices < 130; numVertices += 3) {
    const std::vector<Point2D> ring = RandomGridRing(random, numVertices, 0, 20);
    const Path path = Path::FromPointVector(ring);
    const AreaStripIndex index = IndexOf(ring);
    for (const Point2D point : RandomGridRing(random, 200, -1, 21)) {
      bool onBoundary = false;
      for (size_t i = 1; i < ring.size(); ++i) {
        onBoundary |=
            Cross(ring[i - 1] - point, ring[i] - point) == 0 && Dot(ring[i - 1] - point, ring[i] - point) <= 0;
      }
      const bool inside = LocatePointInRing(point, ring) == RingLocation::Inside;
      ASSERT_EQ(index.ContainsPoint(point), inside || onBoundary) << numVertices << testing::PrintToString(point);
      ASSERT_TRUE(onBoundary || PointInCoordRing(point, path) == inside) << numVertices;
    }
  }
}

}  // namespace
}  // namespace pondra
