#pragma once

#include <array>
#include <span>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/path/coord_arrays.h"
#include "geometry/point.h"
#include "geometry/segment.h"

namespace pondra {

/// A convex box of four corners at any angle: the footprint of a character, a label or a widened segment. Its base runs
/// from corner 0 to corner 1 and its side from corner 0 to corner 3. The tests for inside and overlap need the corners
/// counter-clockwise. `Quad{}` is all zero; `Quad{{a, b, c, d}}` has the given corners.
struct Quad {
  static constexpr int c_numCorners = 4;

  std::array<Point2D, c_numCorners> corners{};

  Point2D& operator[](int corner) { return corners[corner]; }
  const Point2D& operator[](int corner) const { return corners[corner]; }

  friend bool operator==(const Quad&, const Quad&) = default;
};

// Construction.

/// Counter-clockwise from the lower left.
Quad QuadFromEnvelope(const Envelope& box);

/// The parallelogram with the given first three corners.
Quad MakeParallelogram(Point2D corner0, Point2D corner1, Point2D corner2);

/// The band along a segment, with its base on the right, running from start to end. A segment without length gives a
/// vertical stroke, with `leftWidth` above the point.
Quad SegmentBox(Point2D start, Point2D end, double leftWidth, double rightWidth);

/// The smallest rectangle round all the quads whose base has the direction (cosine, sine). All zero for no quads.
Quad OrientedBoxOfQuads(std::span<const Quad> quads, double cosine, double sine);

/// Appends zero quads until there are at least `count`.
void GrowQuadVector(std::vector<Quad>& quads, int count);

// Measures.

/// A corner, and the edge that starts there, by any index: -1 is corner 3, and 4 is corner 0.
Point2D QuadCorner(const Quad& quad, int index);
Segment QuadEdge(const Quad& quad, int index);

/// The length of the base, and of the side.
inline double QuadWidth(const Quad& quad) { return PointDistance(quad[0], quad[1]); }
inline double QuadEdgeLength(const Quad& quad) { return PointDistance(quad[0], quad[3]); }

/// The middle of the diagonal from corner 0.
inline Point2D QuadCentre(const Quad& quad) { return Midpoint(quad[0], quad[2]); }

Envelope QuadEnvelope(const Quad& quad);

/// The extent of all the quads; the invalid (1, 1, -1, -1) for none.
Envelope QuadVectorEnvelope(std::span<const Quad> quads);

/// 0 for overlapping quads, else the least distance between a corner of one and a corner of the other.
double QuadsCornerDistance(const Quad& a, const Quad& b);

// Tests.

/// Whether the insides of two convex counter-clockwise rings overlap; touching is not enough. The rings list each
/// point once, without a closing point.
bool ConvexRingsOverlap(std::span<const Point2D> a, std::span<const Point2D> b);
bool ConvexRingsOverlap(CoordArrays a, CoordArrays b);
bool QuadsOverlap(const Quad& a, const Quad& b);

/// Whether two neighbouring corners are exactly the same point.
inline bool IsQuadDegenerate(const Quad& quad) {
  return quad[0] == quad[1] || quad[1] == quad[2] || quad[2] == quad[3] || quad[3] == quad[0];
}

/// Whether a point lies strictly inside.
bool PointInQuad(const Quad& quad, Point2D point);

/// Whether a segment crosses or touches an edge, or lies on an edge's line. One wholly inside does not.
bool QuadTouchesSegment(const Quad& quad, Point2D start, Point2D end);

/// Whether the outline turns left, or runs straight within a tolerance, at corners 1 and 3.
bool QuadIsCounterClockwise(const Quad& quad);

// Transformations. A factor is the new length over the old one.

void TranslateQuad(Quad& quad, Point2D shift);
[[nodiscard]] Quad TranslatedQuad(Quad quad, Point2D shift);

/// Turns the first three corners about `centre`, and completes them to a parallelogram.
void RotateQuad(Quad& quad, Point2D centre, double cosine, double sine);
[[nodiscard]] Quad RotatedQuad(const Quad& quad, Point2D centre, double cosine, double sine);

/// Lengthens the side by moving the base, or by moving the edge opposite the base.
void ExtendQuadAtStart(Quad& quad, double factor);
void ExtendQuadAtEnd(Quad& quad, double factor);

/// Lengthens both diagonals about their middles.
void ScaleQuad(Quad& quad, double factor);

/// Lengthens the base, or the side, about its middle.
void ScaleQuadAlongBase(Quad& quad, double factor);
void ScaleQuadAlongSide(Quad& quad, double factor);

/// Shortens the base, leaving corners 1 and 2 where they are.
void ShrinkQuadToEnd(Quad& quad, double factor);

}  // namespace pondra
