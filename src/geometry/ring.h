#pragma once

#include <span>

#include "geometry/envelope.h"
#include "geometry/path/coord_arrays.h"
#include "geometry/point.h"

// Tests and measures on one ring of an area. Unless a routine says otherwise, the ring may or may not repeat its first
// point at the end. All comparisons are exact and nothing allocates.

namespace pondra {

class Path;
class Polyline;

/// Whether a ray going up from `point` crosses the edge. The ray passes just to the right of a vertex straight above
/// the point, so a ring that crosses there counts once, and one that only touches twice or not at all.
constexpr bool EdgePassesAbove(Point2D from, Point2D to, Point2D point) {
  if ((from.x > point.x) == (to.x > point.x)) return false;
  return PointOrientation(from, to, point) == (from.x < to.x ? -1 : 1);
}

enum class RingLocation { Outside = 0, OnVertex = 1, OnEdge = 2, Inside = 3 };

/// Where `point` lies, by the even-odd rule. Everything is outside an empty ring.
RingLocation LocatePointInRing(Point2D point, std::span<const Point2D> ring);
RingLocation LocatePointInRing(Point2D point, const Polyline& ring);
RingLocation LocatePointInCoordRing(Point2D point, const Path& ring);

/// A cheaper inside test for a ring that repeats its first point. A point on the boundary may fall either way.
bool PointInCoordRing(Point2D point, const Path& ring);

/// Whether the area within a ring that repeats its first point meets the box.
bool RingIntersectsEnvelope(const Path& ring, const Envelope& box);

enum class LineSide { Right = -1, Neither = 0, Left = 1 };

/// The side of the directed line `from`-`to` on which all the points lie, those on the line apart. `Neither` when
/// there are points on both sides, or none off the line.
LineSide SideOfPointRun(std::span<const Point2D> points, Point2D from, Point2D to);
LineSide SideOfPointRun(CoordArrays points, Point2D from, Point2D to);

struct RingCentroid {
  Point2D centre;            ///< For a ring of no area its first point, for an empty one (0, 0).
  double doubledArea = 0.0;  ///< Positive for a clockwise ring.
};

RingCentroid PolygonCentroid(const Path& ring);
RingCentroid PolylineCentroid(const Polyline& ring);

/// The outer ring's centroid moved away from each hole, by the hole's share of the sum of its area and the ring's.
/// That is a little less than the true centroid would move.
[[nodiscard]] Point2D AdjustCentroidForHoles(const RingCentroid& outer, std::span<const Polyline> holes);

enum class Winding { Clockwise = -1, Degenerate = 0, CounterClockwise = 1 };

/// The way a ring runs, judged by the turn at its lowest vertex.
Winding RingOrientation(const Path& ring);

}  // namespace pondra
