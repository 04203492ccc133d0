#include "geometry/path/path_meeting.h"

#include "geometry/path/path.h"
#include "geometry/path/polyline.h"
#include "geometry/segment.h"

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

std::optional<Point2D> NearestMeetingOfSegments(const Polyline& line, CoordArrays path) {
  std::optional<Point2D> nearest;
  const auto consider = [&nearest, origin = line.First()](Point2D meeting) {
    if (!nearest || PointDistanceSquared(origin, meeting) < PointDistanceSquared(origin, *nearest)) nearest = meeting;
  };

  for (int lineSegment = 0; lineSegment + 1 < line.Size(); ++lineSegment) {
    const Point2D lineStart = line[lineSegment];
    const Point2D lineEnd = line[lineSegment + 1];
    for (int pathSegment = 0; pathSegment + 1 < path.Size(); ++pathSegment) {
      const Point2D pathStart = path[pathSegment];
      const Point2D pathEnd = path[pathSegment + 1];
      if (TouchesSegment(lineStart, pathStart, pathEnd)) consider(lineStart);
      if (TouchesSegment(pathStart, lineStart, lineEnd)) consider(pathStart);
      if (const auto crossing = SegmentsMeet(lineStart, lineEnd, pathStart, pathEnd)) consider(*crossing);
    }
  }
  return nearest;
}

}  // namespace

std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path) {
  if (line.Empty() || path.Empty()) return std::nullopt;
  if (path.count() == 1) return PointMeetsLine(path.First(), line);
  if (line.Size() == 1) return PointMeetsLine(line.First(), path.coords());
  return NearestMeetingOfSegments(line, path.coords());
}

}  // namespace pondra
