#include "geometry/path/polyline_measures.h"

#include <algorithm>
#include <bit>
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

/// The direction of the step from one point to the next, in radians.
double HeadingOfStep(Point2D from, Point2D to) {
  const Point2D step = to - from;
  return std::atan2(step.y, step.x);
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

double LargestCoordinateSize(const Polyline& line, Shortcuts shortcuts) {
  if (shortcuts == Shortcuts::Take) {
    // Once the box has a number for a bound, a point's coordinate that is none leaves that bound alone, just as the
    // scan below passes it over.
    const ZtEnvelope& box = line.Envelope();
    if (!std::isnan(box.xmin) && !std::isnan(box.xmax) && !std::isnan(box.ymin) && !std::isnan(box.ymax)) {
      return std::max({0.0, std::abs(box.xmin), std::abs(box.xmax), std::abs(box.ymin), std::abs(box.ymax)});
    }
  }
  double largest = 0.0;
  for (const Point2D& point : line) largest = std::max({largest, std::abs(point.x), std::abs(point.y)});
  return largest;
}

double MaxTurnAngle(std::span<const Point2D> points) {
  double sharpest = 0.0;
  double previousHeading = 0.0;
  for (size_t vertex = 1; vertex < points.size(); ++vertex) {
    const double heading = HeadingOfStep(points[vertex - 1], points[vertex]);
    if (vertex > 1) sharpest = std::max(sharpest, TurnBetween(previousHeading, heading));
    previousHeading = heading;
  }
  return ToDegrees(sharpest);
}

LineTurns::LineTurns(std::span<const Point2D> points) {
  if (points.size() < 3) return;
  std::vector<double>& turns = m_levels.emplace_back();
  turns.reserve(points.size() - 2);
  double previousHeading = HeadingOfStep(points[0], points[1]);
  for (size_t vertex = 2; vertex < points.size(); ++vertex) {
    const double heading = HeadingOfStep(points[vertex - 1], points[vertex]);
    const double turn = TurnBetween(previousHeading, heading);
    // A scan keeps the sharpest turn so far against one that is not a number, and starts from 0.
    turns.push_back(std::isnan(turn) ? 0.0 : turn);
    previousHeading = heading;
  }
  const size_t numTurns = turns.size();
  for (size_t width = 1; 2 * width <= numTurns; width *= 2) {
    const std::vector<double>& below = m_levels.back();
    std::vector<double> level(below.size() - width);
    for (size_t start = 0; start < level.size(); ++start) level[start] = std::max(below[start], below[start + width]);
    m_levels.push_back(std::move(level));
  }
}

double LineTurns::MaxTurnAngle(int first, int last) const {
  // The inner vertices of the run, counted in the table from vertex 1.
  const int low = first;
  const int high = last - 2;
  if (high < low) return 0.0;
  const int level = std::bit_width(static_cast<unsigned>(high - low + 1)) - 1;
  const std::vector<double>& turns = m_levels[static_cast<size_t>(level)];
  const int width = 1 << level;
  return ToDegrees(std::max(turns[static_cast<size_t>(low)], turns[static_cast<size_t>(high - width + 1)]));
}

}  // namespace pondra
