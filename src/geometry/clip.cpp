/*
 * Walks a line or ring edge by edge, cutting at the border each edge with one end inside. An edge
 * with both ends outside goes to ClipSegmentThroughEnvelope, which tries its line against every
 * side. New points go to the last piece, so pieces keep the source's order. ClosePolylineAlongBox
 * separately closes a line in place.
 */
#include "geometry/clip.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "geometry/box_perimeter.h"
#include "geometry/path/polyline.h"
#include "geometry/segment.h"

namespace pondra {
namespace {

/// Where the line through `from` and `to` meets one side of the window, exactly on that side. Two sides judge their
/// common corner by the same test, so rounding cannot let the line slip through between them.
std::optional<Point2D> MeetSide(Point2D from, Point2D to, const Envelope& window, int side) {
  const Point2D start = EnvelopeCorner(window, side);
  const Point2D end = EnvelopeCorner(window, side + 1);
  const int startOrientation = PointOrientation(from, to, start);
  if (startOrientation == 0) return start;
  // A line through `end` gives nothing here, since the next side has that corner as its `start`; a
  // corner is thus reported once.
  if (PointOrientation(from, to, end) != -startOrientation) return std::nullopt;
  const auto meeting = SegmentIntersectionParams(from, to, end, start);
  return ClampPointToBox(UnionEnvelope(EnvelopeFromPoint(start), end), meeting ? meeting->point : start);
}

/// Makes one piece of the two halves into which a ring that starts within the window was cut.
void JoinLastPieceToFirst(std::vector<Polyline>& pieces) {
  std::vector<Point2D>& tail = pieces.back().MutablePoints();
  std::vector<Point2D>& head = pieces.front().MutablePoints();
  // Both halves hold the seam point when, for instance, the source repeats its first point at the
  // end.
  if (tail.back() == head.front()) tail.pop_back();
  head.insert(head.begin(), tail.begin(), tail.end());
  pieces.pop_back();
}

}  // namespace

std::vector<Polyline> ClipPolylineToEnvelope(const Polyline& source, const Envelope& window, ClipMode mode) {
  std::vector<Polyline> pieces;
  if (source.Empty()) return pieces;

  const bool isRing = mode == ClipMode::Ring;
  Point2D previous = isRing ? source.Last() : source.First();
  bool wasInside = EnvelopeContainsPoint(window, previous);
  if (wasInside) pieces.emplace_back();
  // A ring comes back to this point at the end of the walk.
  if (wasInside && !isRing) pieces.back().Append(previous);

  for (int vertex = isRing ? 0 : 1; vertex < source.Size(); ++vertex) {
    const Point2D point = source[vertex];
    const bool isInside = EnvelopeContainsPoint(window, point);
    if (isInside) {
      if (!wasInside) pieces.emplace_back(1, SegmentBoxEntryPoint(window, previous, point));
      AppendPointUnlessRepeated(pieces.back(), point);
    } else if (wasInside) {
      // The ends are swapped to put the outer one first. In a window of 0..10 both ways, the open
      // line (-5,5), (5,5), (15,5) becomes (0,5), (5,5), (10,5).
      AppendPointUnlessRepeated(pieces.back(), SegmentBoxEntryPoint(window, point, previous));
    } else if (Polyline passage = ClipSegmentThroughEnvelope(previous, point, window); !passage.Empty()) {
      pieces.push_back(std::move(passage));
    }
    previous = point;
    wasInside = isInside;
  }
  if (isRing && wasInside && pieces.size() > 1) JoinLastPieceToFirst(pieces);
  return pieces;
}

Polyline ClipSegmentThroughEnvelope(Point2D from, Point2D to, const Envelope& window) {
  if (from == to) return PointOnEnvelopeBoundary(window, from) ? Polyline(1, from) : Polyline();
  // MeetSide takes the whole line, so a segment that stops short of the window has to be turned
  // away here.
  if (!SegmentEnvelopeOverlapsBox(window, from, to)) return {};

  std::vector<Point2D> meetings;
  for (int side = 0; side < c_numBoxSides; ++side) {
    if (const auto meeting = MeetSide(from, to, window, side)) meetings.push_back(*meeting);
  }
  if (meetings.empty()) return {};

  // Sides are tried in border order, so distance from `from` restores the segment's direction. A
  // lone meeting is both entry and exit.
  const auto [entry, exit] = std::ranges::minmax(meetings, {}, [from](Point2D at) { return PointDistance(from, at); });
  Polyline passage(1, entry);
  AppendPointUnlessRepeated(passage, exit);
  return passage;
}

void ClosePolylineAlongBox(Polyline& line, const Envelope& box) {
  if (line.Empty() || line.IsClosed()) return;
  if (!PointOnEnvelopeBoundary(box, line.First()) || !PointOnEnvelopeBoundary(box, line.Last())) return;

  const double advance = BoxPerimeterDistance(box, line.Last()) - BoxPerimeterDistance(box, line.First());
  // The last point now has the larger position, and the sides below must be read after this.
  // Positions 5 and 35 on a 10 by 10 box are 30 apart counter-clockwise but 10 clockwise, so
  // clockwise is taken.
  if (advance < 0.0) line.Reverse();
  const double counterClockwiseWay = std::abs(advance);
  const double clockwiseWay = 2.0 * (EnvelopeWidth(box) + EnvelopeHeight(box)) - counterClockwiseWay;
  const auto direction =
      clockwiseWay <= counterClockwiseWay ? BorderDirection::Clockwise : BorderDirection::CounterClockwise;

  const BoxSide lastSide = EnvelopeSideIndex(box, line.Last());
  const BoxSide firstSide = EnvelopeSideIndex(box, line.First());
  // Given one side twice, CornersPassed goes right round the box, but the shorter way between two
  // points of one side needs no corner.
  if (lastSide != firstSide) {
    for (const Point2D corner : CornersPassed(box, lastSide, firstSide, direction)) line.Append(corner);
  }
  AppendPointUnlessRepeated(line, line.First());
}

void AppendPointUnlessRepeated(Polyline& line, Point2D point) {
  if (line.Empty() || line.Last() != point) line.Append(point);
}

}  // namespace pondra
