#pragma once

#include <optional>
#include <span>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/index/ordered_box_tree.h"
#include "geometry/path/coord_arrays.h"
#include "geometry/point.h"

namespace pondra {

class Path;
class Polyline;

/// Where a polyline touches or crosses a path: of several places, the one nearest to the polyline's first point as the
/// crow flies. Either may be a single point. A vertex touches a segment within the tolerance of PointOnSegment.
std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path);

/// A path's segments, each with a box that holds every point at which anything may meet it: the box of its points,
/// widened by what PointOnSegment allows across a segment and a little more for rounding. The boxes are grouped in runs
/// of a few consecutive segments, the runs in groups, and so on, so that a line is tested only against the segments
/// that it comes near, the nearest to its first point first.
class PathSegmentRuns {
 public:
  explicit PathSegmentRuns(CoordArrays path);

  int vertexCount() const { return m_vertexCount; }

  /// Whether every coordinate of the path is 0 or of a size at which the meetings can be taken nearest first: none is
  /// so large or so small that a test of segments overflows or vanishes, and none is infinite or no number.
  bool HasOrderedCoordinates() const { return m_hasOrderedCoordinates; }

  /// The largest size of a coordinate of the path; 0 for none.
  double Magnitude() const { return m_magnitude; }

  /// Such a box of one segment alone, counted from 0.
  const Envelope& SegmentReach(int segment) const { return m_segmentReaches[static_cast<size_t>(segment)]; }

  /// The boxes of the segments under those of their runs.
  const OrderedBoxTree& Tree() const { return m_tree; }

  /// A segment, counted from 0, and the direction of its line: an angle in radians in [0, pi).
  struct SegmentDirection {
    double angle = 0.0;
    int segment = 0;
  };

  /// The segments of some length in the order of their directions, those of one direction in their order. Where two
  /// segments run almost alike, the place at which they cross, as worked out, may lie far beyond the reach of either;
  /// so those near a line's direction are found here and tested whatever their reach.
  std::span<const SegmentDirection> SegmentsByDirection() const { return m_segmentsByDirection; }

 private:
  std::vector<Envelope> m_segmentReaches;
  std::vector<SegmentDirection> m_segmentsByDirection;
  OrderedBoxTree m_tree;
  int m_vertexCount = 0;
  bool m_hasOrderedCoordinates = false;
  double m_magnitude = 0.0;
};

/// The same as the above for the path whose runs these are. It finds the same place, as it takes the segments whose
/// reach a segment of the line meets, nearest first, and stops where the rest lie farther than the meeting found; of
/// equally near meetings it keeps the one that a search in order keeps. The segments that run almost as the line's
/// segment does are tested whatever their reach. Where a coordinate of either lies beyond the sizes at which that
/// holds, it tests every segment in order.
std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path, const PathSegmentRuns& runs);

/// Whether the above finds a place at all. It stops at the first place that it finds, and passes over the segments that
/// no segment of the line comes near or that lie wholly to one side of it, unless they run almost as it does.
bool PolylineMeetsPathAnywhere(const Polyline& line, const Path& path, const PathSegmentRuns& runs);

}  // namespace pondra
