#pragma once

#include <optional>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/path/coord_arrays.h"
#include "geometry/point.h"

namespace pondra {

class Path;
class Polyline;

/// Where a polyline touches or crosses a path: of several places, the one nearest to the polyline's first point as the
/// crow flies. Either may be a single point. A vertex touches a segment within the tolerance of PointOnSegment.
std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path);

/// A path's segments in runs of a few, each with a box that holds every point at which anything may meet one of them:
/// the box of its points, widened by what PointOnSegment allows across a segment and a little more for rounding.
class PathSegmentRuns {
 public:
  explicit PathSegmentRuns(CoordArrays path);

  struct Run {
    int first = 0;  ///< The vertex at which the run starts; it ends at the first of the next.
    int last = 0;
    Envelope reach;
  };
  const std::vector<Run>& runs() const { return m_runs; }
  int vertexCount() const { return m_vertexCount; }

  /// Such a box of one segment alone, counted from 0: a line that comes near a run may come near only a few of its
  /// segments.
  const Envelope& SegmentReach(int segment) const { return m_segmentReaches[static_cast<size_t>(segment)]; }

 private:
  std::vector<Run> m_runs;
  std::vector<Envelope> m_segmentReaches;
  int m_vertexCount = 0;
};

/// The same as the above for the path whose runs these are. It finds the same place, as it passes over only the runs
/// and the segments that no segment of the line comes near.
std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path, const PathSegmentRuns& runs);

}  // namespace pondra
