/*
 * Answers questions about one ring of points: where a point lies, whether the ring meets a box,
 * where its centroid is and which way it runs. The templates and helpers at the top do most of the
 * work, and the public functions hand them the points in whichever form they are stored. Point
 * location counts edge crossings, the centroid sums signed triangles, and the winding comes from a
 * single corner. No state is kept between calls.
 */
#include "geometry/ring.h"

#include <cmath>

#include "geometry/box_perimeter.h"
#include "geometry/path/path.h"
#include "geometry/path/polyline.h"
#include "geometry/segment.h"
#include "support/numeric.h"

namespace pondra {
namespace {

// The templates serve both ways of storing points: as a list of points, and as separate arrays of x and y.

/// Whether a ray going down from `point`, just to the left of any vertex straight below it, crosses the edge.
bool EdgePassesBelow(Point2D from, Point2D to, Point2D point) { return EdgePassesAbove(-from, -to, -point); }

// Keeps the parity of the crossings for both rays in one walk. Take the square (0,0), (2,0),
// (2,2), (0,2) and the point (2,1) on its right edge: the upward ray passes to the right of that
// edge and crosses nothing, the downward ray passes to its left and crosses the bottom edge, so
// the result is OnEdge.
template <class Points>
RingLocation LocateByTwoRays(Point2D point, const Points& ring, int count) {
  if (count == 0) return RingLocation::Outside;
  bool oddAbove = false;
  bool oddBelow = false;
  // Starting from the last point brings in the closing edge. If the ring repeats its first point,
  // that edge has no length and neither ray counts it. The index is valid only because a count of
  // 0 has already returned.
  Point2D previous = ring[count - 1];
  for (int vertex = 0; vertex < count; ++vertex) {
    const Point2D current = ring[vertex];
    if (current == point) return RingLocation::OnVertex;
    oddAbove ^= EdgePassesAbove(previous, current, point);
    oddBelow ^= EdgePassesBelow(previous, current, point);
    previous = current;
  }
  // The rays can only disagree when they start on an edge.
  if (oddAbove != oddBelow) return RingLocation::OnEdge;
  return oddAbove ? RingLocation::Inside : RingLocation::Outside;
}

template <class Points>
LineSide CommonSide(const Points& points, int count, Point2D from, Point2D to) {
  LineSide common = LineSide::Neither;
  for (int i = 0; i < count; ++i) {
    const auto side = static_cast<LineSide>(PointOrientation(from, to, points[i]));
    if (side == LineSide::Neither) continue;
    // Points on the line never reach this test, so sides of 0, 1, 0, 1 give Left, while 1 followed
    // by -1 ends the walk with Neither.
    if (common != LineSide::Neither && side != common) return LineSide::Neither;
    common = side;
  }
  return common;
}

/// The area-weighted mean of the fan of triangles that spreads from the first point.
template <class Points>
RingCentroid FanCentroid(const Points& ring) {
  if (ring.Empty()) return {};
  const Point2D apex = ring[0];
  Point2D weightedSum;
  double doubledArea = 0.0;
  // Triangles that turn the other way get a negative weight, which makes the sum right for concave
  // rings too. The clockwise unit square (0,0), (0,1), (1,1), (1,0) has two weights of 1 and a
  // weighted sum of (3,3); divided by 3 * 2 that gives (0.5,0.5). With fewer than three points the
  // loop does not run and the area stays 0.
  for (int vertex = ring.Size() - 2; vertex >= 1; --vertex) {
    const double weight = CrossOfDifferences(apex, ring[vertex + 1], ring[vertex]);
    doubledArea += weight;
    weightedSum += (apex + ring[vertex] + ring[vertex + 1]) * weight;
  }
  return {doubledArea == 0.0 ? apex : DivideVector(weightedSum, 3.0 * doubledArea), doubledArea};
}

bool CrossesBorder(Point2D from, Point2D to, const Envelope& box) {
  for (int side = 0; side < c_numBoxSides; ++side) {
    // On the last side, side + 1 equals c_numBoxSides, so EnvelopeCorner has to take that index as
    // the first corner again.
    if (SegmentsCrossStrictly(from, to, EnvelopeCorner(box, side + 1), EnvelopeCorner(box, side))) return true;
  }
  return false;
}

/// The first of the rightmost among the lowest vertices. The ring is convex there.
int LowestVertex(CoordArrays ring) {
  int lowest = 0;
  for (int vertex = 1; vertex < ring.Size(); ++vertex) {
    const bool levelAndRight = ring.y[vertex] == ring.y[lowest] && ring.x[vertex] > ring.x[lowest];
    if (ring.y[vertex] < ring.y[lowest] || levelAndRight) lowest = vertex;
  }
  return lowest;
}

/// The first point that differs from `vertex`, going round in steps of +1 or -1; that vertex itself if none does.
Point2D DistinctNeighbour(CoordArrays ring, int vertex, int step) {
  for (int steps = 1; steps < ring.Size(); ++steps) {
    // Passing over equal points matters for a ring that repeats its first point: from vertex 0 of
    // 5 going back, index -1 wraps to 4, which is the same point, and the search goes on to 3.
    const Point2D neighbour = ring[WrapIndex(vertex + steps * step, ring.Size())];
    if (neighbour != ring[vertex]) return neighbour;
  }
  return ring[vertex];
}

}  // namespace

RingLocation LocatePointInRing(Point2D point, std::span<const Point2D> ring) {
  return LocateByTwoRays(point, ring, static_cast<int>(ring.size()));
}

RingLocation LocatePointInRing(Point2D point, const Polyline& ring) { return LocatePointInRing(point, ring.points()); }

RingLocation LocatePointInCoordRing(Point2D point, const Path& ring) {
  return LocateByTwoRays(point, ring.coords(), ring.count());
}

bool PointInCoordRing(Point2D point, const Path& ring) {
  bool inside = false;
  // Only the stored edges are walked, with no closing edge added. A ring that did not repeat its
  // first point would lack one crossing in places, and the parity would be wrong there.
  for (int vertex = 1; vertex < ring.count(); ++vertex) {
    inside ^= EdgePassesAbove(ring.Vertex(vertex - 1), ring.Vertex(vertex), point);
  }
  return inside;
}

// The three tests cover different cases: a ring with a vertex in the box, a box with a corner in
// the ring, and edges that pass through when neither holds. For a box from (0,0) to (4,4) and a
// strip from (-1,1) to (5,2), only the last test succeeds. An empty ring gives false.
bool RingIntersectsEnvelope(const Path& ring, const Envelope& box) {
  for (int vertex = 0; vertex < ring.count(); ++vertex) {
    if (EnvelopeContainsPoint(box, ring.Vertex(vertex))) return true;
  }
  for (int corner = 0; corner < c_numBoxSides; ++corner) {
    if (PointInCoordRing(EnvelopeCorner(box, corner), ring)) return true;
  }
  for (int vertex = 0; vertex < ring.count(); ++vertex) {
    if (CrossesBorder(ring.Vertex(vertex), ring.Vertex(WrapIndex(vertex + 1, ring.count())), box)) return true;
  }
  return false;
}

LineSide SideOfPointRun(std::span<const Point2D> points, Point2D from, Point2D to) {
  return CommonSide(points, static_cast<int>(points.size()), from, to);
}

LineSide SideOfPointRun(CoordArrays points, Point2D from, Point2D to) {
  return CommonSide(points, points.Size(), from, to);
}

RingCentroid PolygonCentroid(const Path& ring) { return FanCentroid(ring.coords()); }

RingCentroid PolylineCentroid(const Polyline& ring) { return FanCentroid(ring); }

Point2D AdjustCentroidForHoles(const RingCentroid& outer, std::span<const Polyline> holes) {
  Point2D adjusted = outer.centre;
  for (const Polyline& ring : holes) {
    const RingCentroid hole = PolylineCentroid(ring);
    const double holeWeight = std::abs(hole.doubledArea);
    const double totalWeight = std::abs(outer.doubledArea) + holeWeight;
    // Each shift is measured from the outer centre, not from the adjusted one, so the order of the
    // holes affects rounding at most. With doubled areas 6 and 2, an outer centre (0,0) and a hole
    // centre (4,0), the share is 2 / 8 and the shift is (-1,0). Absolute areas make the winding of
    // either ring irrelevant.
    if (totalWeight != 0.0) adjusted += (outer.centre - hole.centre) * (holeWeight / totalWeight);
  }
  return adjusted;
}

Winding RingOrientation(const Path& ring) {
  if (ring.Empty()) return Winding::Degenerate;
  const int lowest = LowestVertex(ring.coords());
  const Point2D previous = DistinctNeighbour(ring.coords(), lowest, -1);
  const Point2D corner = ring.Vertex(lowest);
  const Point2D next = DistinctNeighbour(ring.coords(), lowest, +1);
  // Twice the signed area of the triangle of the three points, positive for a left turn. In the
  // square (0,0), (1,0), (1,1), (0,1) the chosen corner is (1,0) and the turn is 1, so
  // CounterClockwise. It is 0 when the ring folds back on itself at that corner or all its points
  // are equal.
  const double turn =
      previous.x * (corner.y - next.y) + corner.x * (next.y - previous.y) + next.x * (previous.y - corner.y);
  return static_cast<Winding>(Sign(turn));
}

}  // namespace pondra
