// Clipping an area: its ring is cut into pieces, whose ends divide the window's border into stretches that lie in the
// area and out of it by turns. The pieces are joined along the stretches that lie in it.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "geometry/box_perimeter.h"
#include "geometry/clip.h"
#include "geometry/path/polyline.h"
#include "geometry/ring.h"

namespace pondra {
namespace {

constexpr int c_minRingPoints = 3;

/// A place in the window, as shares of its width and height, that no edge between round coordinates passes through.
constexpr Point2D c_probeShares{0.6180339887498949, 0.4142135623730951};

/// An end of a piece, on the border.
struct BoxCrossing {
  Point2D point;
  size_t piece = 0;  ///< The index of the piece that holds this end by now.
  double perimeterPos = 0.0;
  BoxSide side = BoxSide::Left;
};

/// Whether the stretch of border from the last crossing round to the first lies in the area.
enum class FirstStretch { InArea, OutOfArea };

bool Covers(const Polyline& ring, Point2D point) { return LocatePointInRing(point, ring) != RingLocation::Outside; }

/// Both ends of every piece, in the order of the border.
std::vector<BoxCrossing> BuildBoxCrossings(std::span<const Polyline> pieces, const Envelope& window) {
  std::vector<BoxCrossing> crossings;
  for (size_t piece = 0; piece < pieces.size(); ++piece) {
    for (const Point2D end : {pieces[piece].First(), pieces[piece].Last()}) {
      crossings.push_back({end, piece, BoxPerimeterDistance(window, end), EnvelopeSideIndex(window, end)});
    }
  }
  std::ranges::stable_sort(crossings, {}, &BoxCrossing::perimeterPos);
  return crossings;
}

/// A point of the border between the last crossing and the first.
Point2D PerimeterStartPoint(std::span<const BoxCrossing> crossings, const Envelope& window) {
  const Point2D first = crossings.front().point;
  const Point2D last = crossings.back().point;
  if (first != LowerLeft(window)) return LowerLeft(window);
  return last.y == window.ymin && last != first ? Midpoint(last, first) : LowerRight(window);
}

void AppendBoxCorners(Polyline& piece, const Envelope& window, BoxSide from, BoxSide to, BorderDirection direction) {
  for (const Point2D corner : CornersPassed(window, from, to, direction)) AppendPointUnlessRepeated(piece, corner);
}

/// Connects the piece that ends at `from` to the one that ends at `to`, the next crossing clockwise. The result is in
/// the piece of `from`; a piece connected to itself has become a ring. The stretch from the last crossing to the
/// first `wrapsRound` the corner where the border begins; when all crossings are at one point, it is the whole border.
void JoinAlongBorder(std::vector<Polyline>& pieces, const BoxCrossing& from, const BoxCrossing& to, bool wrapsRound,
                     const Envelope& window) {
  Polyline& kept = pieces[from.piece];
  Polyline& added = pieces[to.piece];
  const bool samePiece = from.piece == to.piece;
  const bool joinsAtStart = from.point == kept.First();
  if (!samePiece && (to.point == added.First()) == joinsAtStart) added.Reverse();

  if (wrapsRound || from.side != to.side || from.perimeterPos > to.perimeterPos) {
    if (joinsAtStart) {
      AppendBoxCorners(added, window, to.side, from.side, BorderDirection::CounterClockwise);
    } else {
      AppendBoxCorners(kept, window, from.side, to.side, BorderDirection::Clockwise);
    }
  }
  if (samePiece) return;

  std::vector<Point2D>& points = kept.MutablePoints();
  points.insert(joinsAtStart ? points.begin() : points.end(), added.begin(), added.end());
  added.Clear();
}

std::vector<Polyline> JoinPieces(std::vector<Polyline> pieces, std::vector<BoxCrossing> crossings,
                                 FirstStretch firstStretch, const Envelope& window) {
  const size_t count = crossings.size();
  for (size_t next = firstStretch == FirstStretch::InArea ? 0 : 1; next < count; next += 2) {
    const BoxCrossing from = crossings[(next + count - 1) % count];
    const BoxCrossing to = crossings[next];
    JoinAlongBorder(pieces, from, to, next == 0, window);
    for (BoxCrossing& crossing : crossings) {
      if (crossing.piece == to.piece) crossing.piece = from.piece;
    }
  }
  return pieces;
}

/// Whether `parts` cover what `ring` covers of the window, rather than just the rest of it.
bool PartsMatchRing(std::span<const Polyline> parts, const Polyline& ring, const Envelope& window) {
  const Point2D probe{window.xmin + c_probeShares.x * EnvelopeWidth(window),
                      window.ymin + c_probeShares.y * EnvelopeHeight(window)};
  const auto numCovering = std::ranges::count_if(parts, [probe](const Polyline& part) { return Covers(part, probe); });
  return (numCovering % 2 == 1) == Covers(ring, probe);
}

std::vector<Polyline> CloseAlongBorder(const std::vector<Polyline>& pieces, const Polyline& ring,
                                       const Envelope& window) {
  const std::vector<BoxCrossing> crossings = BuildBoxCrossings(pieces, window);
  const bool startsInArea = Covers(ring, PerimeterStartPoint(crossings, window));
  std::vector<Polyline> parts =
      JoinPieces(pieces, crossings, startsInArea ? FirstStretch::InArea : FirstStretch::OutOfArea, window);
  if (PartsMatchRing(parts, ring, window)) return parts;
  // The ring itself runs through the start point, which then does not tell on which side the area is.
  return JoinPieces(pieces, crossings, startsInArea ? FirstStretch::OutOfArea : FirstStretch::InArea, window);
}

/// A ring that does not enter the window has all of it in its area, or nothing.
std::vector<Polyline> WholeWindowIfCovered(const Polyline& ring, const Envelope& window) {
  if (!Covers(ring, EnvelopeCentre(window))) return {};
  return {Polyline(CornersPassed(window, BoxSide::Left, BoxSide::Left, BorderDirection::Clockwise))};
}

/// Removes repeated points, and the first one of a ring that ends with it.
void OpenRing(Polyline& ring) {
  std::vector<Point2D>& points = ring.MutablePoints();
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (ring.IsClosed()) ring.EraseRange(0, 1);
}

bool StaysOnBorder(const Polyline& ring, const Envelope& window) {
  Point2D previous = ring.Last();
  for (const Point2D point : ring) {
    if (!PointOnEnvelopeBoundary(window, Midpoint(previous, point))) return false;
    previous = point;
  }
  return true;
}

/// Whether a piece is what is left of one joined to another, or of a ring that only grazed the window from outside.
bool IsScrap(const Polyline& piece, const Envelope& window) {
  if (piece.Size() < c_minRingPoints) return true;
  // A ring on the border encloses the whole window or, but for rounding, nothing.
  return StaysOnBorder(piece, window) && std::abs(PolylineCentroid(piece).doubledArea) < EnvelopeArea(window);
}

}  // namespace

std::vector<Polyline> ClipAreaToEnvelope(const Polyline& ring, const Envelope& window) {
  std::vector<Polyline> pieces = ClipPolylineToEnvelope(ring, window, ClipMode::Ring);
  if (!EnvelopeContainsEnvelope(window, ring.Envelope())) {
    const bool atMostTouches = std::ranges::all_of(pieces, [](const Polyline& piece) { return piece.Size() == 1; });
    pieces = atMostTouches ? WholeWindowIfCovered(ring, window) : CloseAlongBorder(pieces, ring, window);
  }
  for (Polyline& piece : pieces) OpenRing(piece);
  std::erase_if(pieces, [&window](const Polyline& piece) { return IsScrap(piece, window); });
  return pieces;
}

}  // namespace pondra
