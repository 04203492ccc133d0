#include "layout/path/path_points.h"

#include <algorithm>
#include <cmath>

#include "engine/eng.h"
#include "engine/paths/working_paths.h"
#include "engine/records/layout_state.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "geometry/angle.h"
#include "geometry/envelope.h"
#include "model/style/placement_properties.h"
#include "support/percent.h"
#include "text/upright_text.h"

namespace pondra {
namespace {

// Shares of a path's length.
constexpr double c_bandStart = -0.001;  ///< From here to `c_bandEnd` a place counts as on the path.
constexpr double c_bandEnd = 1.001;
constexpr double c_leastOverrunAllowed = 0.0001;

/// A length that counts as none.
constexpr double c_slack = c_hundredthTolerance;

void RecordFailureIf(Eng& eng, bool failed) {
  LayoutControl& layout = eng.layout();
  if (failed && layout.g_recordGeometryFailure) layout.g_geometryFailed = true;
}

double DistanceAlong(const Polyline& path, AlongPath place) {
  return FromPercent(place.percent * PolylineLength(path)) + place.added;
}

/// On the line through a segment, counted from 1. One without length has no line: that is a failure.
PathPlace PlaceOnSegment(Eng& eng, const Polyline& path, int segment, double distance) {
  const std::vector<double>& lengths = path.CumulativeLengths();
  const double segmentLength = lengths[segment] - lengths[segment - 1];
  if (segmentLength == 0.0) {
    eng.layout().g_geometryFailed = true;
    return {path[segment], segment, distance};
  }
  const double fraction = (distance - lengths[segment - 1]) / segmentLength;
  return {PointBetween(path[segment - 1], path[segment], fraction), segment, distance};
}

/// A place just short of a vertex counts as on the segment behind it. The segment is the first, from the hint on, that
/// ends beyond the place; as the lengths only grow, a binary search finds the one that a walk would. A plain run walks.
PathPlace FindInnerPlace(Eng& eng, const Polyline& path, double distance) {
  const std::vector<double>& lengths = path.CumulativeLengths();
  const int hint = eng.chordCursor().searchHint;
  const bool hintHolds = hint >= 0 && hint < path.Size() - 1 && lengths[hint] <= distance;
  if (IsPlainRun(eng)) {
    for (int segment = hintHolds ? hint + 1 : 1; segment < path.Size(); ++segment) {
      if (distance <= lengths[segment] - c_slack) return PlaceOnSegment(eng, path, segment, distance);
    }
    return {path.Last(), path.Size() - 1, distance};
  }
  const auto first = lengths.begin() + (hintHolds ? hint + 1 : 1);
  const auto end =
      std::partition_point(first, lengths.end(), [&](double length) { return !(distance <= length - c_slack); });
  if (end == lengths.end()) return {path.Last(), path.Size() - 1, distance};
  return PlaceOnSegment(eng, path, static_cast<int>(end - lengths.begin()), distance);
}

PathPlace FindPlace(Eng& eng, const Polyline& path, double distance, double excess) {
  const int lastSegment = path.Size() - 1;
  if (excess != 0.0) return PlaceOnSegment(eng, path, excess < 0.0 ? 1 : lastSegment, distance);
  if (distance <= 0.0) return {path.First(), 1, distance};
  if (distance >= PolylineLength(path)) return {path.Last(), lastSegment, distance};
  return FindInnerPlace(eng, path, distance);
}

/// The end of a chord that starts beyond the path's end, and so runs on away from it.
Point2D ChordEndBeyondPath(const Polyline& path, Point2D start, double chord) {
  for (const Point2D behind : {path.Last(), path[path.Size() - 2]}) {
    if (PointDistance(behind, start) >= c_slack) return start + ScaleVectorToLength(start - behind, chord);
  }
  return {start.x + chord, start.y};
}

/// The segment on which a walk along a path leaves a circle, in the direction of the walk.
struct CircleExit {
  Segment segment;
  int startVertex = 0;  ///< Counted from 1.
  bool found = false;   ///< Otherwise the path ends within the circle, with this segment.
};

/// With `boxes`, runs of vertices that lie wholly inside the circle are passed over; the walk still looks at each
/// vertex that may lie outside, in its order, so it stops at the same one.
CircleExit WalkOutOfCircle(const Polyline& path, const PathPlace& centre, double chord, const VertexRunBoxes* boxes) {
  const int segment = std::clamp(centre.segment, 1, path.Size() - 1);
  const int step = chord >= 0.0 ? 1 : -1;
  const int lastPoint = step > 0 ? path.Size() - 1 : 0;
  const double radiusSquared = chord * chord;
  const int first = step > 0 ? segment : segment - 1;
  for (int point = first;; point += step) {
    const bool entersRun = (step > 0 ? point : point + 1) % VertexRunBoxes::c_runLength == 0;
    if (boxes && (entersRun || point == first)) {
      point = boxes->NextToLookAt(centre.point, radiusSquared, point, step, lastPoint);
    }
    const bool outside = PointDistanceSquared(centre.point, path[point]) >= radiusSquared;
    if (outside || point == lastPoint) return {{path[point - step], path[point]}, point - step + 1, outside};
  }
}

/// The walk out of the circle. A line is boxed once walks along it have looked at as many vertices as it has; a plain
/// run looks at every vertex.
CircleExit WalkOutOfCircle(const Eng& eng, const Polyline& path, const PathPlace& centre, double chord) {
  if (IsPlainRun(eng)) return WalkOutOfCircle(path, centre, chord, nullptr);
  const VertexRunBoxes* boxes = path.RunBoxes();
  const CircleExit exit = WalkOutOfCircle(path, centre, chord, boxes);
  if (!boxes) path.NoteVerticesWalked(std::abs(exit.startVertex - std::clamp(centre.segment, 1, path.Size() - 1)) + 1);
  return exit;
}

Point2D ChordEndOnPath(const CircleExit& exit, Point2D start, double chord) {
  const auto [from, to] = exit.segment;
  const double radius = std::abs(chord);
  const double innerRadius = radius - c_slack;
  if (exit.found && PointDistanceSquared(start, from) <= innerRadius * innerRadius) {
    return IntersectCircleSegment(start, radius, exit.segment);
  }
  for (const Point2D heading : {to - start, start - from}) {
    if (VectorLength(heading) > c_slack) return start + ScaleVectorToLength(heading, radius);
  }
  return {start.x + chord, start.y};
}

Point2D Transposed(Point2D point) { return {point.y, point.x}; }

}  // namespace

double PointAtPathPercent(Eng& eng, const Polyline& path, AlongPath place, double overrun) {
  ChordCursor& cursor = eng.chordCursor();
  const double distance = DistanceAlong(path, place);
  eng.layout().g_geometryFailed = path.Size() < 2;
  if (path.Size() < 2) {
    cursor.g_chordStart = {path.Empty() ? Point2D{} : path.First(), 1, distance};
    cursor.searchHint = 0;
    return 0.0;
  }

  const double length = PolylineLength(path);
  const double excess = distance - std::clamp(distance, c_bandStart * length, c_bandEnd * length);
  RecordFailureIf(eng, std::abs(excess) > overrun);
  cursor.g_chordStart = FindPlace(eng, path, distance, excess);
  cursor.searchHint = cursor.g_chordStart.segment - 1;
  return excess;
}

double NextPointAtChordDistance(Eng& eng, int slot, AlongPath start, double chord, double overrun) {
  const Polyline& path = WorkingPath(eng, slot);
  PathPlace& from = eng.chordCursor().g_chordStart;
  PathPlace& to = eng.chordCursor().g_chordEnd;
  if (path.Size() < 2 || chord == 0.0) {
    to = from;
    if (path.Size() < 2) eng.layout().g_geometryFailed = true;
    RecordFailureIf(eng, chord == 0.0);
    return 0.0;
  }

  const double length = PolylineLength(path);
  from.distance = DistanceAlong(path, start);
  if (from.distance > c_bandEnd * length) {
    const Point2D end = ChordEndBeyondPath(path, from.point, chord);
    const double excess = PointDistance(end, path.Last());
    to = {end, path.Size() - 1, length + excess};
    RecordFailureIf(eng, excess > std::max(c_leastOverrunAllowed * length, overrun));
    return excess;
  }

  const CircleExit exit = WalkOutOfCircle(eng, path, from, chord);
  to = {ChordEndOnPath(exit, from.point, chord), exit.startVertex, from.distance + chord};
  const bool onPath = to.distance > -c_slack && to.distance < length + c_slack;
  const double excess = onPath ? 0.0 : to.distance - std::clamp(to.distance, 0.0, length);
  RecordFailureIf(eng, std::abs(excess) >= overrun + c_slack);
  return excess;
}

void PlaceChordOnPath(Eng& eng, int slot, AlongPath start, double chord, double overrun) {
  eng.chordCursor().searchHint = 0;
  PointAtPathPercent(eng, WorkingPath(eng, slot), start, overrun);
  NextPointAtChordDistance(eng, slot, start, chord, overrun);
}

Point2D IntersectCircleSegment(Point2D centre, double radius, const Segment& segment) {
  if (segment.start == segment.end) return segment.end;

  // A steep line is solved with x and y exchanged, which keeps the slope within 1.
  Point2D from = segment.start - centre;
  Point2D to = segment.end - centre;
  const bool steep = std::abs(to.x - from.x) < std::abs(to.y - from.y);
  if (steep) {
    from = Transposed(from);
    to = Transposed(to);
  }
  const double slope = (to.y - from.y) / (to.x - from.x);
  const double intercept = from.y - slope * from.x;
  const double quadratic = 1.0 + slope * slope;
  const double linear = 2.0 * slope * intercept;
  const double discriminant = linear * linear - 4.0 * (intercept - radius) * (intercept + radius) * quadratic;
  if (discriminant < 0.0) return segment.end;

  const auto crossing = [&](double root) {
    const double along = (root - linear) / (2.0 * quadratic);
    const Point2D point{along, slope * along + intercept};
    return centre + (steep ? Transposed(point) : point);
  };
  const Point2D first = crossing(-std::sqrt(discriminant));
  const Point2D second = crossing(std::sqrt(discriminant));
  const Envelope box = UnionEnvelope(EnvelopeFromPoint(segment.start), segment.end);
  if (EnvelopeContainsPoint(box, first)) return first;
  if (EnvelopeContainsPoint(box, second)) return second;

  const auto detour = [&](Point2D point) {
    return PointDistance(point, segment.start) + PointDistance(point, segment.end);
  };
  return detour(first) <= detour(second) ? first : second;
}

DirectionAndLength ChordUnitVector(const Eng& eng) {
  const ChordCursor& cursor = eng.chordCursor();
  return UnitDirectionAndLength(cursor.g_chordStart.point, cursor.g_chordEnd.point);
}

ChordDirection GetChordReadingDirection(const Eng& eng, int ilab) {
  const Point2D start = eng.chordCursor().g_chordStart.point;
  const Point2D end = eng.chordCursor().g_chordEnd.point;
  const bool readsLevel = !Lab_Properties(eng, ilab)->isCJK && GetInvertedLabelTolerance(eng) == 0.0;
  const bool forward = readsLevel ? end.x >= start.x : IsAngleUpright(eng, ilab, DirectionAngleDegrees(start, end));
  return forward ? ChordDirection::Forward : ChordDirection::Backward;
}

}  // namespace pondra
