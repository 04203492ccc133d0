/*
 * Rearranges or derives vertices of the engine's shared outline in place, so the vertices that
 * each step reads must be set beforehand.
 */
#include "positions/point/symbol_outline.h"

#include <algorithm>

#include "engine/eng.h"
#include "positions/point/label_outline.h"

namespace pondra {
namespace {

void SetMidVertex(LabelOutline& outline, int vertex, int first, int second) {
  outline.Vertex(vertex) = Midpoint(outline.Vertex(first), outline.Vertex(second));
}

}  // namespace

void OrderOutlineCorners(Eng& eng) {
  LabelOutline& outline = eng.labelOutline();
  const auto swapCorners = [&](int a, int b) { std::swap(outline.Vertex(a), outline.Vertex(b)); };
  if (outline.Vertex(1).x == outline.Vertex(2).x) {
    // Exchanging opposite corners reverses the way round: (0,1), (0,0), (2,0), (2,1) becomes
    // (0,1), (2,1), (2,0), (0,0), and the last swaps below then make it start at (0,0).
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
  // Copied only after the swaps, which may change vertex 1.
  outline.Vertex(5) = outline.Vertex(1);
}

// `CircleSideAnchor` and `PlaceOnArc` read the centre from vertex 3.
void SetCircleOutlineCentre(Eng& eng) { SetMidVertex(eng.labelOutline(), 3, 1, 2); }
void SetOutlineMidVertex23(Eng& eng) { SetMidVertex(eng.labelOutline(), 5, 2, 3); }
void SetOutlineMidVertex13(Eng& eng) { SetMidVertex(eng.labelOutline(), 5, 1, 3); }

}  // namespace pondra
