#pragma once

#include <array>
#include <cstdint>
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

/// A path's segments, each with a box that holds its points and every crossing worked out with a segment that does not
/// run almost as it does, and with two boxes that hold every point that PointOnSegment takes to be on it. The boxes are
/// grouped in runs of a few consecutive ones, the runs in groups, and so on, so that a line is tested only against the
/// segments that it comes near, the nearest to its first point first.
class PathSegmentRuns {
 public:
  explicit PathSegmentRuns(CoordArrays path);

  int vertexCount() const { return m_vertexCount; }

  /// Whether every coordinate of the path is 0 or of a size at which the meetings can be taken nearest first: none is
  /// so large or so small that a test of segments overflows or vanishes, and none is infinite or no number.
  bool HasOrderedCoordinates() const { return m_hasOrderedCoordinates; }

  /// The largest size of a coordinate of the path; 0 for none.
  double Magnitude() const { return m_magnitude; }

  /// The box of a segment's points, counted from 0, widened by what a crossing worked out on it may stray by rounding.
  const Envelope& SegmentBox(int segment) const { return m_segmentBoxes[static_cast<size_t>(segment)]; }

  /// The boxes of the segments under those of their runs.
  const OrderedBoxTree& Tree() const { return m_tree; }

  /// The span of a segment along one axis, strictly within which PointOnSegment takes points to be on it.
  enum class Span : int8_t { X = 0, Y = 1 };
  static constexpr std::array c_spans{Span::X, Span::Y};

  /// A box of a segment, counted from 0, that holds its start and every point within its span of x (or of y) that
  /// PointOnSegment takes to be on it. A short segment that runs almost along the x axis counts points far beyond its
  /// ends along its line as on it, but only within its thin span of y; so a point is tested only against the segments
  /// whose zone can hold it.
  const Envelope& TouchZone(Span span, int segment) const {
    return m_touchZones[static_cast<size_t>(span)][static_cast<size_t>(segment)];
  }

  /// The touch zones of one span under those of their runs: kept apart, so that the box of a run is widened across
  /// one span only.
  const OrderedBoxTree& TouchTree(Span span) const { return m_touchTrees[static_cast<size_t>(span)]; }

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
  std::vector<Envelope> m_segmentBoxes;
  std::array<std::vector<Envelope>, 2> m_touchZones;
  std::vector<SegmentDirection> m_segmentsByDirection;
  OrderedBoxTree m_tree;
  std::array<OrderedBoxTree, 2> m_touchTrees;
  int m_vertexCount = 0;
  bool m_hasOrderedCoordinates = false;
  double m_magnitude = 0.0;
};

/// The same as the above for the path whose runs these are. It finds the same place, as it takes the segments whose
/// box a segment of the line's reach meets, and those whose touch zones hold the start of the line's segment, nearest
/// first, and stops where the rest lie farther than the meeting found; of equally near meetings it keeps the one that a
/// search in order keeps. The segments that run almost as the line's segment does are tested whatever their box. Where
/// a coordinate of either lies beyond the sizes at which that holds, it tests every segment in order.
std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path, const PathSegmentRuns& runs);

/// Whether the above finds a place at all. It stops at the first place that it finds, and passes over the segments that
/// no segment of the line comes near and whose touch zones do not hold its start, or that lie wholly to one side of it,
/// unless they run almost as it does.
bool PolylineMeetsPathAnywhere(const Polyline& line, const Path& path, const PathSegmentRuns& runs);

}  // namespace pondra
