/*
 * Reorders, completes, measures and turns the one outline that the engine holds for the symbol
 * being labelled. Changes are made in place, so a call sees what the one before it left. The loops
 * stay within the outline's count, so they do not reach a midpoint kept in vertex 5 of a triangle.
 */
#include "model/features/symbol_outline.h"

#include <algorithm>

#include "engine/eng.h"
#include "geometry/angle.h"
#include "geometry/ring.h"
#include "model/features/label_outline.h"

namespace pondra {
namespace {

void SetMidVertex(LabelOutline& outline, int vertex, int first, int second) {
  outline.Vertex(vertex) = Midpoint(outline.Vertex(first), outline.Vertex(second));
}

}  // namespace

void OrderOutlineCorners(Eng& eng) {
  LabelOutline& outline = eng.labelOutline();
  const auto swapCorners = [&](int a, int b) { std::swap(outline.Vertex(a), outline.Vertex(b)); };
  // The corners (0,2), (0,0), (4,0), (4,2) start with a vertical edge. Swapping 2 and 4 gives
  // (0,2), (4,2), (4,0), (0,0). The first edge is now the top one, so the last step mirrors the
  // order to (0,0), (4,0), (4,2), (0,2).
  if (outline.Vertex(1).x == outline.Vertex(2).x) {
    swapCorners(2, 4);
  } else if (outline.Vertex(1).x != outline.Vertex(4).x) {
    return;
  }
  // The first edge is horizontal now; mirror the order until it is the bottom edge and runs to the right.
  const bool startsLeft = outline.Vertex(2).x > outline.Vertex(1).x;
  const bool startsLow = outline.Vertex(4).y > outline.Vertex(1).y;
  if (!startsLeft) {
    swapCorners(1, 2);
    swapCorners(3, 4);
  }
  if (!startsLow) {
    swapCorners(1, 4);
    swapCorners(2, 3);
  }
  // The swaps leave the closing vertex behind, so it is set again.
  outline.Vertex(5) = outline.Vertex(1);
}

Envelope LabelOutlineExtent(const Eng& eng, PondraEngine::PointShape shape) {
  const LabelOutline& outline = eng.labelOutline();
  if (shape == PondraEngine::PointShape::Circle) {
    // Vertices 1 and 2 are opposite corners of the circle's box and vertex 3 is its centre, so
    // half their distance in x is the radius.
    const double radius = 0.5 * std::abs(outline.Vertex(2).x - outline.Vertex(1).x);
    return GrowEnvelope(EnvelopeFromPoint(outline.Vertex(3)), radius, radius);
  }
  return ExpandEnvelopeByPoints(EnvelopeFromPoint(outline.Vertex(1)), std::span(outline.vertices).first(outline.count));
}

void SetCircleOutlineCentre(Eng& eng) { SetMidVertex(eng.labelOutline(), 3, 1, 2); }
void SetOutlineMidVertex23(Eng& eng) { SetMidVertex(eng.labelOutline(), 5, 2, 3); }
void SetOutlineMidVertex13(Eng& eng) { SetMidVertex(eng.labelOutline(), 5, 1, 3); }

void RotateLabelOutline(Eng& eng, double angle) {
  LabelOutline& outline = eng.labelOutline();
  // A copy, because the loop also writes vertex 1.
  const Point2D pivot = outline.Vertex(1);
  const double cosine = std::cos(ToRadians(angle));
  const double sine = std::sin(ToRadians(angle));
  for (Point2D& vertex : std::span(outline.vertices).first(outline.count)) {
    vertex = RotatePoint(vertex, pivot, cosine, sine);
  }
}

void FindExtremePoints(Eng& eng) {
  LabelOutline& outline = eng.labelOutline();
  Point2D leftmost = outline.Vertex(1);
  Point2D lowest = outline.Vertex(2);
  Point2D rightmost = outline.Vertex(3);
  Point2D highest = outline.Vertex(4);
  // The last counted vertex repeats the first and is skipped. The results are held in copies,
  // since storing them at once would overwrite vertices that are still to be read.
  for (int number = 1; number < outline.count; ++number) {
    const Point2D vertex = outline.Vertex(number);
    if (vertex.x < leftmost.x) leftmost = vertex;
    if (vertex.y < lowest.y) lowest = vertex;
    if (vertex.x > rightmost.x) rightmost = vertex;
    if (vertex.y > highest.y) highest = vertex;
  }
  outline.Vertex(1) = outline.Vertex(5) = leftmost;
  outline.Vertex(2) = lowest;
  outline.Vertex(3) = rightmost;
  outline.Vertex(4) = highest;
}

OutlineLocation PointInSymbolOutline(const Eng& eng, Point2D point, const Envelope& extent) {
  if (!EnvelopeContainsPoint(extent, point)) return OutlineLocation::Outside;
  const LabelOutline& outline = eng.labelOutline();
  const RingLocation location = LocatePointInRing(point, std::span(outline.vertices).first(outline.count));
  if (location == RingLocation::Outside) return OutlineLocation::Outside;
  return location == RingLocation::Inside ? OutlineLocation::Inside : OutlineLocation::OnOutline;
}

}  // namespace pondra
