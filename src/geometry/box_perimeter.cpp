/*
 * Maps points to places along a box's border and finds where segments cross it. Side numbers
 * follow the clockwise walk, so the distance, corner and passing functions all rest on the same
 * order, and clamping brings stray points back to the box first.
 */
#include "geometry/box_perimeter.h"

#include <algorithm>
#include <array>

#include "support/numeric.h"

namespace pondra {

bool PointOnEnvelopeBoundary(const Envelope& box, Point2D point) {
  return EnvelopeContainsPoint(box, point) &&
         (point.x == box.xmin || point.x == box.xmax || point.y == box.ymin || point.y == box.ymax);
}

BoxSide EnvelopeSideIndex(const Envelope& box, Point2D point) {
  if (point.x == box.xmin && point.y < box.ymax) return BoxSide::Left;
  if (point.y == box.ymax && point.x < box.xmax) return BoxSide::Top;
  if (point.x == box.xmax && point.y > box.ymin) return BoxSide::Right;
  return BoxSide::Bottom;
}

double BoxPerimeterDistance(const Envelope& box, Point2D point) {
  const double width = EnvelopeWidth(box);
  const double height = EnvelopeHeight(box);
  const Point2D clamped = ClampPointToBox(box, point);
  const BoxSide side = EnvelopeSideIndex(box, clamped);
  if (side == BoxSide::Left) return clamped.y - box.ymin;
  if (side == BoxSide::Top) return height + (clamped.x - box.xmin);
  if (side == BoxSide::Right) return height + width + (box.ymax - clamped.y);
  // In a box 4 wide and 2 high at the origin, (1, 0) gives 4 + 4 + 3 = 11 of 12. The lower-left
  // corner counts as `Left` and gives 0, not 12.
  return 2.0 * height + width + (box.xmax - clamped.x);
}

Point2D EnvelopeCorner(const Envelope& box, int index) {
  const std::array corners{LowerLeft(box), UpperLeft(box), UpperRight(box), LowerRight(box)};
  return corners[WrapIndex(index, c_numBoxSides)];
}

std::vector<Point2D> CornersPassed(const Envelope& box, BoxSide from, BoxSide to, BorderDirection direction) {
  const bool clockwise = direction == BorderDirection::Clockwise;
  std::vector<Point2D> corners;
  int side = static_cast<int>(from);
  do {
    // Clockwise, a side is left through the next side's first corner; the other way, through its
    // own. Testing only after the step makes equal sides yield all four corners.
    corners.push_back(EnvelopeCorner(box, clockwise ? side + 1 : side));
    side = WrapIndex(clockwise ? side + 1 : side - 1, c_numBoxSides);
  } while (side != static_cast<int>(to));
  return corners;
}

Point2D ClampPointToBox(const Envelope& box, Point2D point) {
  return {std::min(std::max(point.x, box.xmin), box.xmax), std::min(std::max(point.y, box.ymin), box.ymax)};
}

bool SegmentEnvelopeOverlapsBox(const Envelope& box, Point2D from, Point2D to) {
  return !EnvelopesDisjoint(box, UnionEnvelope(EnvelopeFromPoint(from), to));
}

// Near a corner, rounding can push the computed coordinate past the end of the side; hence the clamping.
Point2D SegmentBoxEntryPoint(const Envelope& box, Point2D outside, Point2D inside) {
  const Point2D step = outside - inside;
  const Point2D nearest = ClampPointToBox(box, outside);
  const bool aboveOrBelow = nearest.y != outside.y;
  const bool leftOrRight = nearest.x != outside.x;
  if (aboveOrBelow) {
    const double x = inside.x + (nearest.y - inside.y) * step.x / step.y;
    // An outside point beyond a corner may enter through either side. For that same box, (10, 3)
    // to (2, 1) meets the top's line at x = 6, past its end, so the right side decides: (4, 1.5).
    if (!leftOrRight || InClosedRange(x, box.xmin, box.xmax)) return ClampPointToBox(box, {x, nearest.y});
  }
  // `step.x` is not 0 here, because `outside` lies left or right of the box and `inside` does not.
  const double y = inside.y + (nearest.x - inside.x) * step.y / step.x;
  return ClampPointToBox(box, {nearest.x, y});
}

}  // namespace pondra
