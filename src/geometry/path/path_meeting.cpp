#include "geometry/path/path_meeting.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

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

/// How far a point worked out on a segment may lie beyond it by rounding, with much room to spare.
double RoundingOfSegment(Point2D start, Point2D end) {
  return c_roundingShare * (1.0 + std::max({std::abs(start.x), std::abs(start.y), std::abs(end.x), std::abs(end.y)}));
}

/// How far across a segment a point within its span of x may lie that PointOnSegment takes to be on it: the tolerance
/// over the span of x. Twice that is kept, for the rounding of the cross product; and likewise for the span of y.
double TouchWidthAcross(double span) { return span == 0.0 ? 0.0 : 2.0 * c_hundredthTolerance / std::abs(span); }

/// The box of a segment widened by what a point worked out on it may stray by rounding, which grows with the
/// coordinates.
Envelope BoxOfSegment(Point2D start, Point2D end) {
  const double rounding = RoundingOfSegment(start, end);
  return GrowEnvelope(UnionEnvelope(EnvelopeFromPoint(start), end), rounding, rounding);
}

/// How far beyond the box of a segment a point may lie that PointOnSegment takes to be on it: a point within the span
/// of x may lie off the segment by the tolerance over the span of x, and likewise for y; and a little more for the
/// rounding of the crossings. It holds every point at which anything may meet the segment, but for a crossing with a
/// segment that runs almost as it does (c_nearlyParallelAngle).
Envelope ReachOfSegment(Point2D start, Point2D end) {
  const double rounding = RoundingOfSegment(start, end);
  const Envelope box = UnionEnvelope(EnvelopeFromPoint(start), end);
  return GrowEnvelope(box, TouchWidthAcross(end.y - start.y) + rounding, TouchWidthAcross(end.x - start.x) + rounding);
}

/// The two parts of the reach that PointOnSegment can take points in, in the order of PathSegmentRuns::Span: the span
/// of x with the width across it, and the span of y with its width. PointOnSegment asks a point to lie strictly within
/// one span or the other, compared exactly, and within the tolerance of the line there: with the cross product as it is
/// rounded, a point within the span of x lies within 0.01 (1 + 4u) / |dx| + 7u |dy| of the segment's box in y (u =
/// 2^-53; the differences of the coordinates are taken as they are rounded), which the width across and the rounding
/// hold.
std::array<Envelope, 2> TouchZonesOfSegment(Point2D start, Point2D end) {
  const double rounding = RoundingOfSegment(start, end);
  const Envelope box = UnionEnvelope(EnvelopeFromPoint(start), end);
  return {GrowEnvelope(box, rounding, TouchWidthAcross(end.x - start.x) + rounding),
          GrowEnvelope(box, TouchWidthAcross(end.y - start.y) + rounding, rounding)};
}

/// The largest and the smallest size of a coordinate, other than 0, for which the meetings are taken nearest first.
/// Within these no product or quotient of the tests overflows or vanishes, so that every distance is a number and a
/// meeting lies where its reach says.
constexpr double c_largestOrderedCoordinate = 0x1p150;
constexpr double c_smallestOrderedCoordinate = 0x1p-150;

bool IsOrderedCoordinate(double coordinate) {
  const double size = std::abs(coordinate);
  return coordinate == 0.0 || (size >= c_smallestOrderedCoordinate && size <= c_largestOrderedCoordinate);
}

template <class Points>
bool HasOrderedCoordinates(const Points& points) {
  return std::ranges::all_of(
      points, [](Point2D point) { return IsOrderedCoordinate(point.x) && IsOrderedCoordinate(point.y); });
}

/// Calls `meet(meeting)` for each place where the line's segment from `lineStart` to `lineEnd` meets the path's
/// segment, in the order in which they are taken.
template <class Meet>
void MeetSegments(Point2D lineStart, Point2D lineEnd, Point2D pathStart, Point2D pathEnd, Meet meet) {
  if (TouchesSegment(lineStart, pathStart, pathEnd)) meet(lineStart);
  if (TouchesSegment(pathStart, lineStart, lineEnd)) meet(pathStart);
  if (const auto crossing = SegmentsMeet(lineStart, lineEnd, pathStart, pathEnd)) meet(*crossing);
}

/// Every segment of the line against every segment of the path, in their order: a nearer meeting replaces the one in
/// hand, an equally near one does not.
std::optional<Point2D> NearestMeetingOfSegments(const Polyline& line, CoordArrays path) {
  std::optional<Point2D> nearest;
  const auto consider = [&nearest, origin = line.First()](Point2D meeting) {
    if (!nearest || PointDistanceSquared(origin, meeting) < PointDistanceSquared(origin, *nearest)) nearest = meeting;
  };
  for (int lineSegment = 0; lineSegment + 1 < line.Size(); ++lineSegment) {
    for (int pathSegment = 0; pathSegment + 1 < path.Size(); ++pathSegment) {
      MeetSegments(line[lineSegment], line[lineSegment + 1], path[pathSegment], path[pathSegment + 1], consider);
    }
  }
  return nearest;
}

/// The square of a distance from `origin` that no point within the box, nor one worked out up to `slack` beyond it, is
/// nearer than, as PointDistanceSquared works it out. The distance of a coordinate grows as it moves away, rounding and
/// all, so the box's nearest coordinates give it.
double NearestPossibleSquared(Point2D origin, const Envelope& box, double slack) {
  const double dx = std::max({box.xmin - origin.x, origin.x - box.xmax, 0.0});
  const double dy = std::max({box.ymin - origin.y, origin.y - box.ymax, 0.0});
  const double nearX = std::max(dx - slack, 0.0);
  const double nearY = std::max(dy - slack, 0.0);
  return nearX * nearX + nearY * nearY;
}

constexpr double c_sideRoundingShare = 1e-9;  ///< Of the size of a cross product of the coordinates.

/// The line through a segment of the line, and how far to one side of it, as CrossOfDifferences measures, a point of
/// the path must lie to meet the segment in none of the ways that MeetSegments takes. A vertex meets it only within
/// the tolerance of PointOnSegment, and a crossing only where the path's segment has a point on each side, which its
/// test tells right at such a distance however it rounds. The measure, as rounded, grows or falls steadily with each
/// coordinate of the point, so that a box all of whose corners lie beyond the margin on one side holds only such
/// points, and so does a box within it. `magnitude` is at least the size of every coordinate of the path.
struct SidesOfSegment {
  SidesOfSegment(Point2D lineStart, Point2D lineEnd, double magnitude)
      : start(lineStart),
        end(lineEnd),
        margin(c_hundredthTolerance + c_sideRoundingShare *
                                          (std::abs(lineEnd.x - lineStart.x) + std::abs(lineEnd.y - lineStart.y)) *
                                          (1.0 + std::max({magnitude, std::abs(lineStart.x), std::abs(lineStart.y),
                                                           std::abs(lineEnd.x), std::abs(lineEnd.y)}))) {}

  bool Beside(const Envelope& box) const {
    const std::array corners{LowerLeft(box), LowerRight(box), UpperLeft(box), UpperRight(box)};
    const auto sideOf = [&](Point2D corner) { return CrossOfDifferences(start, end, corner); };
    return std::ranges::all_of(corners, [&](Point2D corner) { return sideOf(corner) > margin; }) ||
           std::ranges::all_of(corners, [&](Point2D corner) { return sideOf(corner) < -margin; });
  }

  Point2D start;
  Point2D end;
  double margin;
};

/// The direction of the line through two points as an angle in [0, pi); either way along it gives the same.
double DirectionOfLine(Point2D start, Point2D end) {
  double angle = std::atan2(end.y - start.y, end.x - start.x);
  if (angle < 0.0) angle += std::numbers::pi;
  if (angle >= std::numbers::pi) angle -= std::numbers::pi;
  return angle;
}

/// Two segments whose directions differ by less than this, in radians, are taken to run almost alike. Their crossing
/// is worked out from the small difference of two large products, and may lie far along them from where they cross.
/// At a wider angle theta it lies within their boxes and their rounding: with u = 2^-53, the differences taken as they
/// are rounded and M the largest coordinate of the two segments, each cross product of SegmentsMeet is off by at most
/// 2.0001 u |v| |w| of its vectors, the denominator is |A| |B| sin(theta), so the fraction along either segment is off
/// by at most 2.001 u (|gap| + |segment|) / (|segment| sin(theta)), and the point, which lies on the line's segment,
/// lies within 23 u M / sin(theta) + 10 u M of the path's segment. The directions are worked out to a few u, so that
/// sin(theta) > 9.9e-7 beyond this angle, and the point lies within 4e-9 M of the path's box, where the roundings of
/// the two segments allow 1e-7 (1 + M) between them.
constexpr double c_nearlyParallelAngle = 1e-6;

/// Calls `meet(pathSegment)` for each segment of the path of some length that runs within c_nearlyParallelAngle of the
/// line's segment from `lineStart` to `lineEnd`. A segment of no length, of the line or the path, crosses nothing:
/// it meets another only at an end that they share, which lies in the reach of both.
template <class Meet>
void ForEachNearlyParallel(const PathSegmentRuns& runs, Point2D lineStart, Point2D lineEnd, Meet meet) {
  if (lineStart == lineEnd) return;
  using Direction = PathSegmentRuns::SegmentDirection;
  const std::span<const Direction> directions = runs.SegmentsByDirection();
  const auto visitBetween = [&](double low, double high) {
    auto it = std::ranges::lower_bound(directions, low, {}, &Direction::angle);
    for (; it != directions.end() && it->angle <= high; ++it) meet(it->segment);
  };
  const double direction = DirectionOfLine(lineStart, lineEnd);
  visitBetween(direction - c_nearlyParallelAngle, direction + c_nearlyParallelAngle);
  // The directions of lines wrap round at pi.
  if (direction < c_nearlyParallelAngle) {
    visitBetween(direction - c_nearlyParallelAngle + std::numbers::pi, std::numbers::pi);
  }
  if (direction + c_nearlyParallelAngle >= std::numbers::pi) {
    visitBetween(0.0, direction + c_nearlyParallelAngle - std::numbers::pi);
  }
}

/// A meeting with what decides between equally near ones: the first segment of the line, then of the path.
struct RankedMeeting {
  Point2D point;
  double distanceSquared = 0.0;
  int lineSegment = 0;
  int pathSegment = 0;

  bool Precedes(const RankedMeeting& other) const {
    if (distanceSquared != other.distanceSquared) return distanceSquared < other.distanceSquared;
    return std::pair(lineSegment, pathSegment) < std::pair(other.lineSegment, other.pathSegment);
  }
};

/// The same meeting as NearestMeetingOfSegments, found by taking, for each segment of the line, the segments of the
/// path that run almost as it does, then those whose touch zones hold its start, and then those whose box its reach
/// meets, nearest to the line's first point first, and none whose zone or box lies farther than the meeting in hand.
/// Its start touches a segment only within the segment's zones; a vertex of the path touches it only within its reach,
/// and a crossing lies on it and, but where they run almost alike, within the path segment's box and the roundings of
/// both. Every distance is a number here, so that the one taken in order is the nearest, and of equally near ones the
/// one of the first segments, and of one pair of segments the first place that they give; a pair taken twice gives
/// nothing new.
std::optional<Point2D> NearestMeetingByDistance(const Polyline& line, CoordArrays path, const PathSegmentRuns& runs) {
  const Point2D origin = line.First();
  std::optional<RankedMeeting> nearest;
  const auto limit = [&nearest] {
    return nearest ? nearest->distanceSquared : std::numeric_limits<double>::infinity();
  };
  for (int lineSegment = 0; lineSegment + 1 < line.Size(); ++lineSegment) {
    const Point2D lineStart = line[lineSegment];
    const Point2D lineEnd = line[lineSegment + 1];
    const Envelope reach = ReachOfSegment(lineStart, lineEnd);
    const Envelope startBox = EnvelopeFromPoint(lineStart);
    // A crossing is worked out along the line's segment, and its rounding grows with the line's coordinates too.
    const double slack = RoundingOfSegment(lineStart, lineEnd);
    const SidesOfSegment sides(lineStart, lineEnd, runs.Magnitude());
    const auto passOver = [&](const Envelope& box) { return EnvelopesDisjointStrict(reach, box) || sides.Beside(box); };
    const auto missesStart = [&](const Envelope& zone) { return EnvelopesDisjointStrict(startBox, zone); };
    const auto bound = [&](const Envelope& box) { return NearestPossibleSquared(origin, box, slack); };
    const auto meetSegment = [&](int pathSegment) {
      MeetSegments(lineStart, lineEnd, path[pathSegment], path[pathSegment + 1], [&](Point2D meeting) {
        const RankedMeeting ranked{meeting, PointDistanceSquared(origin, meeting), lineSegment, pathSegment};
        if (!nearest || ranked.Precedes(*nearest)) nearest = ranked;
      });
    };
    ForEachNearlyParallel(runs, lineStart, lineEnd, meetSegment);
    for (const PathSegmentRuns::Span span : PathSegmentRuns::c_spans) {
      runs.TouchTree(span).ForEachNearestFirst(bound, limit, missesStart, [&](size_t index) {
        const int pathSegment = static_cast<int>(index);
        const Envelope& zone = runs.TouchZone(span, pathSegment);
        if (missesStart(zone) || bound(zone) > limit()) return;
        meetSegment(pathSegment);
      });
    }
    runs.Tree().ForEachNearestFirst(bound, limit, passOver, [&](size_t index) {
      const int pathSegment = static_cast<int>(index);
      const Envelope& box = runs.SegmentBox(pathSegment);
      if (passOver(box) || bound(box) > limit()) return;
      meetSegment(pathSegment);
    });
  }
  if (!nearest) return std::nullopt;
  return nearest->point;
}

/// Whether NearestMeetingOfSegments finds any meeting: the segments of the path that run almost as the line's segment
/// does, then those whose touch zones hold its start, then the rest in their order, those that the line's segment
/// cannot meet passed over, until one meets it.
bool MeetsAnywhere(const Polyline& line, CoordArrays path, const PathSegmentRuns& runs) {
  bool met = false;
  for (int lineSegment = 0; !met && lineSegment + 1 < line.Size(); ++lineSegment) {
    const Point2D lineStart = line[lineSegment];
    const Point2D lineEnd = line[lineSegment + 1];
    const Envelope reach = ReachOfSegment(lineStart, lineEnd);
    const Envelope startBox = EnvelopeFromPoint(lineStart);
    const SidesOfSegment sides(lineStart, lineEnd, runs.Magnitude());
    const auto passOver = [&](const Envelope& box) {
      return met || EnvelopesDisjointStrict(reach, box) || sides.Beside(box);
    };
    const auto missesStart = [&](const Envelope& zone) { return met || EnvelopesDisjointStrict(startBox, zone); };
    const auto meetSegment = [&](int pathSegment) {
      if (met) return;
      MeetSegments(lineStart, lineEnd, path[pathSegment], path[pathSegment + 1], [&met](Point2D) { met = true; });
    };
    ForEachNearlyParallel(runs, lineStart, lineEnd, meetSegment);
    for (const PathSegmentRuns::Span span : PathSegmentRuns::c_spans) {
      runs.TouchTree(span).ForEachInOrder(missesStart, [&](size_t index) {
        const int pathSegment = static_cast<int>(index);
        if (missesStart(runs.TouchZone(span, pathSegment))) return;
        meetSegment(pathSegment);
      });
    }
    runs.Tree().ForEachInOrder(passOver, [&](size_t index) {
      const int pathSegment = static_cast<int>(index);
      if (passOver(runs.SegmentBox(pathSegment))) return;
      meetSegment(pathSegment);
    });
  }
  return met;
}

std::optional<Point2D> MeetPath(const Polyline& line, const Path& path, const PathSegmentRuns* runs) {
  if (line.Empty() || path.Empty()) return std::nullopt;
  if (path.count() == 1) return PointMeetsLine(path.First(), line);
  if (line.Size() == 1) return PointMeetsLine(line.First(), path.coords());
  if (runs && runs->HasOrderedCoordinates() && HasOrderedCoordinates(line)) {
    return NearestMeetingByDistance(line, path.coords(), *runs);
  }
  return NearestMeetingOfSegments(line, path.coords());
}

}  // namespace

PathSegmentRuns::PathSegmentRuns(CoordArrays path) : m_vertexCount(path.Size()) {
  for (int segment = 0; segment + 1 < path.Size(); ++segment) {
    m_segmentBoxes.push_back(BoxOfSegment(path[segment], path[segment + 1]));
    const std::array zones = TouchZonesOfSegment(path[segment], path[segment + 1]);
    for (const Span span : c_spans) {
      m_touchZones[static_cast<size_t>(span)].push_back(zones[static_cast<size_t>(span)]);
    }
  }
  for (int vertex = 0; vertex < path.Size(); ++vertex) {
    m_magnitude = std::max({m_magnitude, std::abs(path.x[vertex]), std::abs(path.y[vertex])});
  }
  m_hasOrderedCoordinates =
      std::ranges::all_of(path.x, IsOrderedCoordinate) && std::ranges::all_of(path.y, IsOrderedCoordinate);
  m_tree = OrderedBoxTree(m_segmentBoxes);
  for (const Span span : c_spans) {
    m_touchTrees[static_cast<size_t>(span)] = OrderedBoxTree(m_touchZones[static_cast<size_t>(span)]);
  }
  if (!m_hasOrderedCoordinates) return;  // Every segment is tested in order.
  for (int segment = 0; segment + 1 < path.Size(); ++segment) {
    if (path[segment] != path[segment + 1]) {
      m_segmentsByDirection.push_back({DirectionOfLine(path[segment], path[segment + 1]), segment});
    }
  }
  std::ranges::stable_sort(m_segmentsByDirection, {}, &SegmentDirection::angle);
}

std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path, const PathSegmentRuns& runs) {
  assert(runs.vertexCount() == path.count());
  return MeetPath(line, path, &runs);
}

bool PolylineMeetsPathAnywhere(const Polyline& line, const Path& path, const PathSegmentRuns& runs) {
  assert(runs.vertexCount() == path.count());
  if (line.Size() < 2 || path.count() < 2 || !runs.HasOrderedCoordinates() || !HasOrderedCoordinates(line)) {
    return MeetPath(line, path, nullptr).has_value();
  }
  return MeetsAnywhere(line, path.coords(), runs);
}

std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path) {
  return MeetPath(line, path, nullptr);
}

}  // namespace pondra
