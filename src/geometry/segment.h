#pragma once

#include <optional>

#include "geometry/point.h"

namespace pondra {

/// A directed straight piece.
struct Segment {
  Point2D start;
  Point2D end;

  friend bool operator==(const Segment&, const Segment&) = default;
};

struct DirectionAndLength {
  Point2D direction;  ///< A unit vector.
  double length = 0.0;
};

/// The way from one point to another. Equal points give the direction (0, 1), straight up, and the length 0.
DirectionAndLength UnitDirectionAndLength(Point2D from, Point2D to);
inline Point2D UnitDirection(Point2D from, Point2D to) { return UnitDirectionAndLength(from, to).direction; }

/// The distance of a point from the nearest point of a segment, which may have no length.
double PointSegmentDistance(Point2D point, Point2D start, Point2D end);

/// The point of a segment nearest to a point: the foot of the perpendicular, or the nearer end where the foot falls
/// outside. A segment of no length gives its start.
Point2D NearestPointOfSegment(Point2D start, Point2D end, Point2D point);

/// Whether a point lies on a segment, strictly between its ends. Its distance from the line times the segment's length
/// may be anything under a hundredth.
bool PointOnSegment(Point2D point, Point2D start, Point2D end);

// The tests below are of segment A, from a1 to a2, and segment B, from b1 to b2. Segments are parallel only when they
// are exactly so.

/// Whether the segments cross at a point strictly inside both. Touching and parallel segments do not.
bool SegmentsCrossStrictly(Point2D a1, Point2D a2, Point2D b1, Point2D b2);

/// Where the lines through two segments meet.
struct SegmentIntersection {
  double alongFirst = 0.0;       ///< 0 at a1, 1 at a2.
  double backAlongSecond = 0.0;  ///< 0 at b2, 1 at b1.
  Point2D point;

  /// Whether the point lies on both segments, their ends included.
  bool OnBothSegments() const {
    return InClosedRange(alongFirst, 0.0, 1.0) && InClosedRange(backAlongSecond, 0.0, 1.0);
  }
};

/// The meeting of the lines through the segments, on the segments or not. Nothing for parallel segments.
std::optional<SegmentIntersection> SegmentIntersectionParams(Point2D a1, Point2D a2, Point2D b1, Point2D b2);

/// Whether the segments cross or touch. Parallel segments never do, even with a shared end.
bool SegmentsIntersect(Point2D a1, Point2D a2, Point2D b1, Point2D b2);

/// The point where the segments cross or touch. A shared end counts first (a1 before a2), and is the only way in which
/// parallel segments meet.
std::optional<Point2D> SegmentsMeet(Point2D a1, Point2D a2, Point2D b1, Point2D b2);

}  // namespace pondra
