#include "geometry/path/path_meeting.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "geometry/path/path.h"
#include "geometry/path/polyline.h"
#include "geometry/segment.h"
#include "geometry/tolerance.h"

namespace pondra {
namespace {

/// Whether a point lies on a segment or is its start. The end is left to the segment that follows.
bool TouchesSegment(Point2D point, Point2D start, Point2D end) {
  return point == start || PointOnSegment(point, start, end);
}

/// The point itself if it lies on a line, which has at least one vertex.
template <class Line>
std::optional<Point2D> PointMeetsLine(Point2D point, const Line& line) {
  const int last = line.Size() - 1;
  for (int segment = 0; segment < last; ++segment) {
    if (TouchesSegment(point, line[segment], line[segment + 1])) return point;
  }
  if (point == line[last]) return point;
  return std::nullopt;
}

constexpr double c_roundingShare = 1e-7;  ///< Of the largest coordinate.

/// How far beyond the box of a segment a point may lie that PointOnSegment takes to be on it: a point within the span
/// of x may lie off the segment by the tolerance over the span of x, and likewise for y. Twice that is kept, and a
/// little more for the rounding of the crossings, which grows with the coordinates.
Envelope ReachOfSegment(Point2D start, Point2D end) {
  const auto across = [](double span) { return span == 0.0 ? 0.0 : 2.0 * c_hundredthTolerance / std::abs(span); };
  const double rounding =
      c_roundingShare * (1.0 + std::max({std::abs(start.x), std::abs(start.y), std::abs(end.x), std::abs(end.y)}));
  const Envelope box = UnionEnvelope(EnvelopeFromPoint(start), end);
  return GrowEnvelope(box, across(end.y - start.y) + rounding, across(end.x - start.x) + rounding);
}

/// Calls `meet` for each segment of the path, in their order, that the reach of the line's segment from `lineStart` to
/// `lineEnd` overlaps.
template <class Meet>
void ForSegmentsNear(CoordArrays path, const PathSegmentRuns* runs, Point2D lineStart, Point2D lineEnd, Meet meet) {
  if (!runs) {
    for (int pathSegment = 0; pathSegment + 1 < path.Size(); ++pathSegment) meet(pathSegment);
    return;
  }
  const Envelope reach = ReachOfSegment(lineStart, lineEnd);
  // A segment whose box lies within a run's, or a group's, that the reach misses is missed too.
  runs->Tree().ForEachInOrder(
      [&](const Envelope& box) { return EnvelopesDisjointStrict(reach, box); },
      [&](size_t pathSegment) {
        if (!EnvelopesDisjointStrict(reach, runs->SegmentReach(static_cast<int>(pathSegment)))) {
          meet(static_cast<int>(pathSegment));
        }
      });
}

std::optional<Point2D> NearestMeetingOfSegments(const Polyline& line, CoordArrays path, const PathSegmentRuns* runs) {
  std::optional<Point2D> nearest;
  const auto consider = [&nearest, origin = line.First()](Point2D meeting) {
    if (!nearest || PointDistanceSquared(origin, meeting) < PointDistanceSquared(origin, *nearest)) nearest = meeting;
  };

  for (int lineSegment = 0; lineSegment + 1 < line.Size(); ++lineSegment) {
    const Point2D lineStart = line[lineSegment];
    const Point2D lineEnd = line[lineSegment + 1];
    ForSegmentsNear(path, runs, lineStart, lineEnd, [&](int pathSegment) {
      const Point2D pathStart = path[pathSegment];
      const Point2D pathEnd = path[pathSegment + 1];
      if (TouchesSegment(lineStart, pathStart, pathEnd)) consider(lineStart);
      if (TouchesSegment(pathStart, lineStart, lineEnd)) consider(pathStart);
      if (const auto crossing = SegmentsMeet(lineStart, lineEnd, pathStart, pathEnd)) consider(*crossing);
    });
  }
  return nearest;
}

std::optional<Point2D> MeetPath(const Polyline& line, const Path& path, const PathSegmentRuns* runs) {
  if (line.Empty() || path.Empty()) return std::nullopt;
  if (path.count() == 1) return PointMeetsLine(path.First(), line);
  if (line.Size() == 1) return PointMeetsLine(line.First(), path.coords());
  return NearestMeetingOfSegments(line, path.coords(), runs);
}

}  // namespace

PathSegmentRuns::PathSegmentRuns(CoordArrays path) : m_vertexCount(path.Size()) {
  for (int segment = 0; segment + 1 < path.Size(); ++segment) {
    m_segmentReaches.push_back(ReachOfSegment(path[segment], path[segment + 1]));
  }
  m_tree = OrderedBoxTree(m_segmentReaches);
}

std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path, const PathSegmentRuns& runs) {
  assert(runs.vertexCount() == path.count());
  return MeetPath(line, path, &runs);
}

std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path) {
  return MeetPath(line, path, nullptr);
}

}  // namespace pondra
