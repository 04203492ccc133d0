#include "geometry/path/polyline_measures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ranges>

#include "geometry/angle.h"
#include "geometry/path/polyline.h"
#include "geometry/segment.h"

namespace pondra {
namespace {

/// The point `distance` out from the first of `points`, straight away from the first other point among them.
template <class Points>
Point2D PointBeyondEnd(const Points& points, double distance) {
  const Point2D end = points.front();
  const auto other = std::ranges::find_if(points, [end](Point2D point) { return point != end; });
  return other == points.end() ? end : end + ScaleVectorToLength(end - *other, distance);
}

/// The end of the first segment whose cumulative length reaches `distance`, or the line's size: a binary search finds
/// the one that a walk would, as the lengths never fall.
int EndOfSegmentReaching(const std::vector<double>& lengths, double distance, Shortcuts shortcuts) {
  if (shortcuts == Shortcuts::Take) {
    return static_cast<int>(std::lower_bound(lengths.begin() + 1, lengths.end(), distance) - lengths.begin());
  }
  int end = 1;
  while (end < std::ssize(lengths) && lengths[end] < distance) ++end;
  return end;
}

/// The point at a positive distance along a line that has a length.
Point2D PointAlong(const Polyline& line, double distance, Shortcuts shortcuts) {
  const std::vector<double>& lengths = line.CumulativeLengths();
  const int end = EndOfSegmentReaching(lengths, distance, shortcuts);
  if (end == line.Size()) return line.Last();
  if (lengths[end] == distance) return line[end];
  const double fraction = (distance - lengths[end - 1]) / PointDistance(line[end - 1], line[end]);
  return PointBetween(line[end - 1], line[end], fraction);
}

double FractionOfSegment(Point2D start, Point2D end, Point2D point) {
  if (end.x != start.x) return (point.x - start.x) / (end.x - start.x);
  if (end.y != start.y) return (point.y - start.y) / (end.y - start.y);
  return 0.0;
}

bool LiesBehindStart(const Polyline& line, Point2D point) {
  const Point2D forwards = line[1] - line[0];
  const Point2D toStart = line[0] - point;
  return std::abs(Cross(forwards, toStart)) < c_hundredthTolerance && toStart.x * forwards.x >= 0.0 &&
         toStart.y * forwards.y >= 0.0;
}

/// How far along the line a point lies; see PolylineFractionAtPoint.
double DistanceAlong(const Polyline& line, Point2D point) {
  for (int vertex = 0; vertex + 1 < line.Size(); ++vertex) {
    if (point == line[vertex] || PointOnSegment(point, line[vertex], line[vertex + 1])) {
      return line.CumulativeLengths()[vertex] + PointDistance(line[vertex], point);
    }
  }
  if (point != line.Last() && LiesBehindStart(line, point)) return -PointDistance(line.First(), point);
  return PolylineLength(line) + PointDistance(line.Last(), point);
}

/// The size of the turn from one heading to another, in radians.
double TurnBetween(double fromHeading, double toHeading) {
  const double turn = std::abs(toHeading - fromHeading);
  return turn > std::numbers::pi ? 2.0 * std::numbers::pi - turn : turn;
}

}  // namespace

Point2D PolylinePointAtFraction(const Polyline& line, double fraction, Shortcuts shortcuts) {
  if (line.Empty()) return {};
  const double length = PolylineLength(line);
  if (length == 0.0) return line.Last();

  const double distance = fraction * length;
  if (fraction < 0.0) return PointBeyondEnd(line.points(), -distance);
  if (fraction > 1.0) return PointBeyondEnd(std::views::reverse(line.points()), distance - length);
  return distance == 0.0 ? line.First() : PointAlong(line, distance, shortcuts);
}

double PolylineFractionAtPoint(const Polyline& line, Point2D point) {
  if (line.Size() == 2) return FractionOfSegment(line.First(), line.Last(), point);
  const double length = PolylineLength(line);
  return length == 0.0 ? 0.0 : DistanceAlong(line, point) / length;
}

std::optional<Point2D> NearestPolylineCrossing(const Polyline& line, Point2D from, Point2D to) {
  const auto crossing = NearestPolylineCrossingNormal(line, from, to);
  return crossing ? std::optional(crossing->point) : std::nullopt;
}

std::optional<PolylineCrossing> NearestPolylineCrossingNormal(const Polyline& line, Point2D from, Point2D to) {
  return NearestPolylineCrossingNormal(std::span(line.points()), from, to);
}

std::optional<PolylineCrossing> NearestPolylineCrossingNormal(std::span<const Point2D> line, Point2D from, Point2D to) {
  std::optional<Point2D> nearest;
  size_t nearestEnd = 0;  // the vertex at which the segment crossed nearest ends
  double nearestDistanceSquared = std::numeric_limits<double>::max();
  for (size_t vertex = 1; vertex < line.size(); ++vertex) {
    const auto meeting = SegmentIntersectionParams(from, to, line[vertex], line[vertex - 1]);
    if (!meeting || !meeting->OnBothSegments()) continue;
    const double distanceSquared = PointDistanceSquared(from, meeting->point);
    if (distanceSquared < nearestDistanceSquared) {
      nearestDistanceSquared = distanceSquared;
      nearest = meeting->point;
      nearestEnd = vertex;
    }
  }
  if (!nearest) return std::nullopt;
  // Only the normal of the segment crossed nearest is wanted: a search along a zigzag finds nearer ones again and
  // again.
  const Point2D normal = RightNormal(UnitDirection(line[nearestEnd - 1], line[nearestEnd]));
  return PolylineCrossing{*nearest, Dot(normal, to - from) < 0.0 ? -normal : normal};
}

Point2D Polyline::NearestPoint(Point2D point) const {
  if (Empty()) return {};
  Point2D nearest = First();
  for (int vertex = 1; vertex < Size(); ++vertex) {
    const Point2D candidate = NearestPointOfSegment(points()[vertex - 1], points()[vertex], point);
    if (PointDistanceSquared(point, candidate) < PointDistanceSquared(point, nearest)) nearest = candidate;
  }
  return nearest;
}

double PolylineSignedArea(const Polyline& ring) {
  double doubledArea = 0.0;
  for (int vertex = 1; vertex < ring.Size(); ++vertex) doubledArea += Cross(ring[vertex], ring[vertex - 1]);
  return 0.5 * doubledArea;
}

double MaxTurnAngle(std::span<const Point2D> points) {
  double sharpest = 0.0;
  double previousHeading = 0.0;
  for (size_t vertex = 1; vertex < points.size(); ++vertex) {
    const Point2D step = points[vertex] - points[vertex - 1];
    const double heading = std::atan2(step.y, step.x);
    if (vertex > 1) sharpest = std::max(sharpest, TurnBetween(previousHeading, heading));
    previousHeading = heading;
  }
  return ToDegrees(sharpest);
}

}  // namespace pondra
