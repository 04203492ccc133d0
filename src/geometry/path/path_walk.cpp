/*
 * Walks along lines in two ways. On an open line, FindSegmentAtDistance moves a cursor for the
 * walker, the resampling and PointAtDistance; past either end the offset runs on, so that points
 * there lie on the extended end segment. MoveAlong instead takes a path as a ring, closed from its
 * last vertex to its first, and holds places as fractions of segments.
 */
#include "geometry/path/path_walk.h"

#include <algorithm>
#include <cmath>

#include "geometry/path/path.h"
#include "geometry/segment.h"
#include "support/numeric.h"

namespace pondra {
namespace {

bool HasSegments(CoordArrays line) { return line.Size() >= 2; }

// Needs two vertices or more: with fewer the upper bound falls below 0, for which std::clamp is
// undefined.
PathCursor ClampToSegments(CoordArrays line, PathCursor cursor) {
  return {std::clamp(cursor.segment, 0, line.Size() - 2), cursor.offset};
}

/// As PathCursor::Point, but a segment without length has no direction in which to leave its vertex.
Point2D InterpolateAt(CoordArrays line, PathCursor cursor) {
  const Point2D start = line[cursor.segment];
  const double length = line.SegmentLength(cursor.segment);
  if (length == 0.0) return start;
  const Point2D scaled = (line[cursor.segment + 1] - start) * cursor.offset;
  return start + Point2D{scaled.x / length, scaled.y / length};
}

double CyclicSegmentLength(const Path& ring, int segment) {
  return PointDistance(ring.VertexCyclic(segment), ring.VertexCyclic(segment + 1));
}

// Reaching a vertex exactly gives the start of the next segment. With length 10, fraction 0.25 and
// 5 remaining, 2.5 lies behind and 7.5 ahead, so the fraction becomes 0.75. A segment without
// length is passed over before the division.
PathPosition MoveForwards(const Path& ring, PathPosition position, double remaining) {
  while (remaining > 0.0) {
    const double length = CyclicSegmentLength(ring, position.segment);
    const double behind = length * position.fraction;
    const double ahead = length - behind;
    if (remaining < ahead) return {position.segment, (behind + remaining) / length};
    remaining -= ahead;
    position = {position.segment + 1, 0.0};
  }
  return position;
}

PathPosition MoveBackwards(const Path& ring, PathPosition position, double remaining) {
  while (remaining > 0.0) {
    const double length = CyclicSegmentLength(ring, position.segment);
    const double behind = length * position.fraction;
    if (remaining < behind) {
      position.fraction = (behind - remaining) / length;
      break;
    }
    remaining -= behind;
    position = {position.segment - 1, 1.0};
  }
  // A walk back to a vertex enters the segment before it at 1.0; this turns it into the form that
  // MoveForwards gives for a vertex.
  return position.fraction == 1.0 ? PathPosition{position.segment + 1, 0.0} : position;
}

}  // namespace

Point2D PathCursor::Point(CoordArrays line) const {
  if (!HasSegments(line)) return line.Empty() ? Point2D{} : line[0];
  return line[segment] + UnitDirection(line[segment], line[segment + 1]) * offset;
}

void PathCursor::SetFromPoint(CoordArrays line, Point2D point) { offset = PointDistance(line[segment], point); }

void PathCursor::Reverse(CoordArrays reversedLine) {
  if (!HasSegments(reversedLine)) return;
  // Of 5 vertices, segment 1 becomes 5 - 2 - 1 = 2. This must come first, as the length below is
  // looked up in the reversed line.
  segment = reversedLine.Size() - 2 - segment;
  offset = reversedLine.SegmentLength(segment) - offset;
}

WalkEnd FindSegmentAtDistance(CoordArrays line, PathCursor from, double distance) {
  if (!HasSegments(line)) return {};
  const int lastSegment = line.Size() - 2;

  auto [segment, offset] = ClampToSegments(line, from);
  offset += distance;
  while (offset < 0.0 && segment > 0) offset += line.SegmentLength(--segment);
  double length = line.SegmentLength(segment);
  while (offset > length && segment < lastSegment) {
    offset -= length;
    length = line.SegmentLength(++segment);
  }

  // On two segments of length 10, a walk of 18 from offset 5 of the first ends at offset 13 of the
  // second, off the path. A distance of 0 is tested against the start, as a walk backwards is.
  const bool ranOff = distance > 0.0 ? offset > length : offset < 0.0;
  return {{segment, offset}, !ranOff};
}

std::vector<Point2D> ResampleLine(CoordArrays line, PathCursor from, double distance, double spacing) {
  const bool canResample = HasSegments(line) && spacing > 0.0 && distance >= 0.0;
  if (!canResample) return {};
  if (distance == 0.0) distance = CoordArraysLength(line);

  // Distance 10 at spacing 3 gives 3 steps of about 3.33, so 4 points; distance 2 gives one step
  // of 3.
  const int wholeSpacings = TruncateToInt(distance / spacing);
  const int numSteps = std::max(wholeSpacings, 1);
  const double step = wholeSpacings == 0 ? spacing : distance / numSteps;

  std::vector<Point2D> points(static_cast<size_t>(numSteps) + 1);
  PathCursor cursor = ClampToSegments(line, from);
  for (Point2D& point : points) {
    point = InterpolateAt(line, cursor);
    cursor = FindSegmentAtDistance(line, cursor, step).cursor;
  }
  return points;
}

bool PathWalker::Advance(double distance, PathCursor from) {
  const WalkEnd end = FindSegmentAtDistance(m_line, from, distance);
  m_cursor = end.cursor;
  return end.onPath;
}

Point2D Path::PointAtDistance(double distance, PathCursor from) const {
  return FindSegmentAtDistance(coords(), from, distance).cursor.Point(coords());
}

std::span<const Point2D> Path::PointsAtFractions(int steps, Shortcuts shortcuts,
                                                 std::vector<Point2D>& plainPoints) const {
  const auto pointsAtFractions = [&] {
    std::vector<Point2D> points;
    points.reserve(static_cast<size_t>(std::max(steps, 0)) + 1);
    for (int step = 0; step <= steps; ++step) points.push_back(PointAtDistance(Length() * step / steps));
    return points;
  };
  if (shortcuts == Shortcuts::Bypass) {
    plainPoints = pointsAtFractions();
    return plainPoints;
  }
  // One set of points is kept, for the count last asked for here; another count replaces the
  // points to which earlier spans refer.
  if (!m_fractionPoints || m_fractionPoints->first != steps) m_fractionPoints = {steps, pointsAtFractions()};
  return m_fractionPoints->second;
}

PathPosition Path::MoveAlong(PathPosition from, double distance) const {
  if (Length() == 0.0 || !std::isfinite(distance)) return from;

  // Whole rounds lead nowhere, and a huge distance would never be used up segment by segment.
  const double round = Length() + PointDistance(Last(), First());
  // With a round of 40, a distance of -95 leaves 15 to go backwards.
  const double remaining = std::fmod(std::abs(distance), round);
  const PathPosition to = distance < 0.0 ? MoveBackwards(*this, from, remaining) : MoveForwards(*this, from, remaining);
  // A walk backwards over the seam can end on segment -1, hence the wrapping.
  return {WrapIndex(to.segment, CycleSize()), to.fraction};
}

}  // namespace pondra
