/*
 * Builds, measures, tests and reshapes four-cornered boxes. The overlap and point tests rest on
 * one search for a separating edge, written as templates so that it serves both point spans and
 * coordinate arrays. That search relies on counter-clockwise corners, since it takes the left of
 * an edge for its inner side. Most of the reshaping shifts whole edges along the base or side
 * vector, so each shift must be computed before any corner moves.
 */
#include "geometry/quad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/angle.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr Envelope c_envelopeOfNoQuads{1.0, 1.0, -1.0, -1.0};

int RingSize(std::span<const Point2D> ring) { return static_cast<int>(ring.size()); }
int RingSize(CoordArrays ring) { return ring.Size(); }

// The comparison is strict, so a point exactly on the edge's line does not count as left of it.
// This is why rings that merely touch do not overlap.
template <class Ring>
bool HasPointLeftOf(const Ring& ring, Point2D from, Point2D to) {
  for (int vertex = 0; vertex < RingSize(ring); ++vertex) {
    if (CrossOfDifferences(from, to, ring[vertex]) > 0.0) return true;
  }
  return false;
}

/// Whether all of `other` lies on or outside one edge of `ring`.
template <class Ring>
bool HasSeparatingEdge(const Ring& ring, const Ring& other) {
  const int size = RingSize(ring);
  // Starts with the closing edge: for four corners the edges run 3-0, 0-1, 1-2, 2-3.
  for (int from = size - 1, to = 0; to < size; from = to++) {
    if (!HasPointLeftOf(other, ring[from], ring[to])) return true;
  }
  return false;
}

// Both orders are needed, as the separating edge may belong to either ring. The unit square and
// the diamond with corners (0.8, 1.8), (1.8, 0.8), (2.8, 1.8), (1.8, 2.8) are apart, yet only the
// diamond's lower left edge shows it.
template <class Ring>
bool InsidesOverlap(const Ring& a, const Ring& b) {
  return !HasSeparatingEdge(a, b) && !HasSeparatingEdge(b, a);
}

/// Whether a segment crosses or touches the endless line through `line`.
bool ReachesLine(const Segment& segment, const Segment& line) {
  const double startSide = CrossOfDifferences(line.start, line.end, segment.start);
  const double endSide = CrossOfDifferences(line.start, line.end, segment.end);
  return startSide * endSide <= 0.0;
}

// The tolerance bounds a doubled area, not an angle: a square right turn between edges 0.05 long
// gives only -0.0025 and passes as straight.
bool TurnsRight(Point2D before, Point2D corner, Point2D after) {
  return CrossOfDifferences(before, corner, after) <= -c_hundredthTolerance;
}

/// Moves the edge that starts at the corner `edge`.
void MoveEdge(Quad& quad, int edge, Point2D shift) {
  // The remainder lets edge 3 move corners 3 and 0.
  quad[edge] += shift;
  quad[(edge + 1) % Quad::c_numCorners] += shift;
}

/// The edges of a quad that stands upright on its base.
constexpr int c_bottomEdge = 0;
constexpr int c_rightEdge = 1;
constexpr int c_topEdge = 2;
constexpr int c_leftEdge = 3;

Point2D BaseVector(const Quad& quad) { return quad[1] - quad[0]; }
Point2D SideVector(const Quad& quad) { return quad[3] - quad[0]; }

/// How far each end of `extent` moves outwards when it is scaled about its middle.
Point2D GrowthAtEachEnd(Point2D extent, double factor) { return extent * ((factor - 1.0) * 0.5); }

}  // namespace

Quad QuadFromEnvelope(const Envelope& box) {
  return {{LowerLeft(box), LowerRight(box), UpperRight(box), UpperLeft(box)}};
}

Quad MakeParallelogram(Point2D corner0, Point2D corner1, Point2D corner2) {
  return {{corner0, corner1, corner2, corner0 + corner2 - corner1}};
}

Quad SegmentBox(Point2D start, Point2D end, double leftWidth, double rightWidth) {
  // A segment without length has no direction to normalise, so it is treated as running along +x.
  // From (0, 0) to (10, 0) with widths 3 left and 1 right, the corners are (0, -1), (10, -1), (10,
  // 3), (0, 3).
  const Point2D right = start == end ? Point2D{0.0, -1.0} : RightNormal(UnitDirection(start, end));
  return {{start + right * rightWidth, end + right * rightWidth, end - right * leftWidth, start - right * leftWidth}};
}

Quad OrientedBoxOfQuads(std::span<const Quad> quads, double cosine, double sine) {
  if (quads.empty()) return {};
  const Point2D pivot = quads.front()[0];
  Envelope levelled = c_emptyEnvelope;
  for (const Quad& quad : quads) {
    // The negated sine turns the quads back until the wanted base is level; the upright extent
    // found there is then turned forward about the same pivot.
    levelled = UnionEnvelope(levelled, QuadEnvelope(RotatedQuad(quad, pivot, cosine, -sine)));
  }
  return RotatedQuad(QuadFromEnvelope(levelled), pivot, cosine, sine);
}

void GrowQuadVector(std::vector<Quad>& quads, int count) {
  // The signed size keeps a negative count from turning into a huge one; a vector that is already
  // long enough is never shortened.
  if (count > std::ssize(quads)) quads.resize(count);
}

Point2D QuadCorner(const Quad& quad, int index) { return quad[WrapIndex(index, Quad::c_numCorners)]; }

Segment QuadEdge(const Quad& quad, int index) { return {QuadCorner(quad, index), QuadCorner(quad, index + 1)}; }

Envelope QuadEnvelope(const Quad& quad) { return ExpandEnvelopeByPoints(EnvelopeFromPoint(quad[0]), quad.corners); }

Envelope QuadVectorEnvelope(std::span<const Quad> quads) {
  if (quads.empty()) return c_envelopeOfNoQuads;
  Envelope extent = c_emptyEnvelope;
  for (const Quad& quad : quads) extent = ExpandEnvelopeByPoints(extent, quad.corners);
  return extent;
}

// Only corners are compared, so the result can exceed the true gap: a unit square beside a box
// from (2, -10) to (3, 10) gives about 9.06, not 1.
double QuadsCornerDistance(const Quad& a, const Quad& b) {
  if (QuadsOverlap(a, b)) return 0.0;
  double leastSquared = std::numeric_limits<double>::max();
  for (const Point2D cornerOfA : a.corners) {
    for (const Point2D cornerOfB : b.corners) {
      leastSquared = std::min(leastSquared, PointDistanceSquared(cornerOfA, cornerOfB));
    }
  }
  return std::sqrt(leastSquared);
}

bool ConvexRingsOverlap(std::span<const Point2D> a, std::span<const Point2D> b) { return InsidesOverlap(a, b); }

bool ConvexRingsOverlap(CoordArrays a, CoordArrays b) { return InsidesOverlap(a, b); }

bool QuadsOverlap(const Quad& a, const Quad& b) { return ConvexRingsOverlap(a.corners, b.corners); }

bool PointInQuad(const Quad& quad, Point2D point) {
  // The point serves as a ring of one, and only the quad's edges are tried.
  return !HasSeparatingEdge<std::span<const Point2D>>(quad.corners, {&point, 1});
}

bool QuadTouchesSegment(const Quad& quad, Point2D start, Point2D end) {
  const Segment segment{start, end};
  for (int index = 0; index < Quad::c_numCorners; ++index) {
    const Segment edge = QuadEdge(quad, index);
    // Each must reach the other's endless line. A segment at x = 2 may cross the line of an edge
    // from (0, 0) to (1, 0), but that edge stays on one side of it.
    if (ReachesLine(segment, edge) && ReachesLine(edge, segment)) return true;
  }
  return false;
}

bool QuadIsCounterClockwise(const Quad& quad) {
  return !TurnsRight(quad[0], quad[1], quad[2]) && !TurnsRight(quad[2], quad[3], quad[0]);
}

void TranslateQuad(Quad& quad, Point2D shift) {
  for (Point2D& corner : quad.corners) corner += shift;
}

Quad TranslatedQuad(Quad quad, Point2D shift) {
  TranslateQuad(quad, shift);
  return quad;
}

void RotateQuad(Quad& quad, Point2D centre, double cosine, double sine) {
  quad = RotatedQuad(quad, centre, cosine, sine);
}

// Corner 3 is not read, so a quad that is no parallelogram changes shape even when turned by
// nothing.
Quad RotatedQuad(const Quad& quad, Point2D centre, double cosine, double sine) {
  return MakeParallelogram(RotatePoint(quad[0], centre, cosine, sine), RotatePoint(quad[1], centre, cosine, sine),
                           RotatePoint(quad[2], centre, cosine, sine));
}

// With a side of (0, 10) and factor 1.5 the base moves by (0, -5), which makes the side 15 long.
void ExtendQuadAtStart(Quad& quad, double factor) { MoveEdge(quad, c_bottomEdge, SideVector(quad) * (1.0 - factor)); }

void ExtendQuadAtEnd(Quad& quad, double factor) { MoveEdge(quad, c_topEdge, SideVector(quad) * (factor - 1.0)); }

void ScaleQuad(Quad& quad, double factor) {
  for (const int corner : {0, 1}) {
    Point2D& opposite = quad[corner + 2];
    // Taken before either corner moves. A diagonal from (0, 0) to (4, 2) at factor 2 grows by (2,
    // 1) at each end, to (-2, -1) and (6, 3).
    const Point2D growth = GrowthAtEachEnd(opposite - quad[corner], factor);
    quad[corner] -= growth;
    opposite += growth;
  }
}

void ScaleQuadAlongBase(Quad& quad, double factor) {
  // Computed once for both moves, because moving the left edge already changes the base vector.
  const Point2D growth = GrowthAtEachEnd(BaseVector(quad), factor);
  MoveEdge(quad, c_leftEdge, -growth);
  MoveEdge(quad, c_rightEdge, growth);
}

void ScaleQuadAlongSide(Quad& quad, double factor) {
  const Point2D growth = GrowthAtEachEnd(SideVector(quad), factor);
  MoveEdge(quad, c_bottomEdge, -growth);
  MoveEdge(quad, c_topEdge, growth);
}

// A base of (8, 0) at factor 0.25 moves the left edge by (6, 0) and leaves a length of 2.
void ShrinkQuadToEnd(Quad& quad, double factor) { MoveEdge(quad, c_leftEdge, BaseVector(quad) * (1.0 - factor)); }

}  // namespace pondra
