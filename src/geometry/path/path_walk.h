#pragma once

#include <vector>

#include "geometry/path/coord_arrays.h"
#include "geometry/point.h"

namespace pondra {

/// A place on a path as a segment, counted from 0, and a fraction of it.
struct PathPosition {
  int segment = 0;
  double fraction = 0.0;

  friend bool operator==(const PathPosition&, const PathPosition&) = default;
};

/// A place on a line as a segment, counted from 0, and a distance from that segment's start. After a walk off either
/// end of the line the offset lies outside the segment.
struct PathCursor {
  int segment = 0;
  double offset = 0.0;

  /// The point at the cursor. A segment without length points straight up. A line of one vertex gives that vertex, an
  /// empty one (0, 0).
  Point2D Point(CoordArrays line) const;

  /// Sets the offset to the distance of `point` from the start of the cursor's segment.
  void SetFromPoint(CoordArrays line, Point2D point);

  /// Makes this the same place on a line whose vertices have been reversed since.
  void Reverse(CoordArrays reversedLine);

  friend bool operator==(const PathCursor&, const PathCursor&) = default;
};

/// Where a walk along a line ended.
struct WalkEnd {
  PathCursor cursor;
  bool onPath = false;  ///< False when it ran off the end towards which it went.
};

/// Walks a signed distance along a line. A walk forwards that ends on a vertex stays in the segment before it. A line
/// of fewer than two vertices has no place to walk to: the answer is its start, off the path.
WalkEnd FindSegmentAtDistance(CoordArrays line, PathCursor from, double distance);

/// Equally spaced points over `distance` (0: the line's length) from `from` on, both ends included. The step is the
/// smallest that divides the distance evenly and is at least `spacing`. A spacing longer than the distance gives two
/// points, that spacing apart, even beyond the line's end. No points for a spacing that is not positive, a negative
/// distance or a line of fewer than two vertices.
std::vector<Point2D> ResampleLine(CoordArrays line, PathCursor from, double distance, double spacing);

/// A cursor together with the line on which it moves. The line's storage must outlive the walker.
class PathWalker {
 public:
  PathWalker() = default;
  explicit PathWalker(CoordArrays line) : m_line(line) {}

  const PathCursor& cursor() const { return m_cursor; }
  void Reset() { m_cursor = {}; }

  /// Moves the cursor as FindSegmentAtDistance does, and tells whether it is still on the path.
  bool Advance(double distance) { return Advance(distance, m_cursor); }
  bool Advance(double distance, PathCursor from);

  Point2D Point() const { return m_cursor.Point(m_line); }

  /// The cursor's distance along the line from its start.
  double Distance() const { return CoordArraysPartialLength(m_line, m_cursor.segment, m_cursor.offset); }

 private:
  CoordArrays m_line;
  PathCursor m_cursor;
};

}  // namespace pondra
