/*
 * Turns a position in an area into a point and the directions in which a label may lie from it.
 * The vertices nearest to the envelope's corners come first, and each anchor but the centre is
 * derived from them: a corner is used as it is, a side as the midpoint between two.
 */
#include "positions/area/inside/fixed_anchors.h"

#include <algorithm>

#include "geometry/envelope.h"
#include "geometry/path/polyline.h"

namespace pondra {

OutlineCorners FindOutlineCorners(const Polyline& outline) {
  const auto nearestTo = [&](Point2D corner) {
    // One vertex may serve two corners. In the triangle (0,0), (4,0), (2,3) the tip is 2 away from
    // both upper corners of the box and the base vertices at least 3, so `upperLeft` equals
    // `upperRight`.
    return *std::ranges::min_element(outline, {}, [&](Point2D vertex) { return PointDistance(vertex, corner); });
  };
  const Envelope& box = outline.Envelope();
  return {nearestTo(LowerLeft(box)), nearestTo(LowerRight(box)), nearestTo(UpperRight(box)), nearestTo(UpperLeft(box))};
}

FixedAnchor AnchorOfPosition(PondraEngine::AreaPosition position, const OutlineCorners& corners, Point2D centre) {
  using PondraEngine::AreaPosition;
  const auto& [lowerLeft, lowerRight, upperRight, upperLeft] = corners;
  const Point2D top = Midpoint(upperLeft, upperRight);
  const Point2D bottom = Midpoint(lowerLeft, lowerRight);
  const Point2D left = Midpoint(upperLeft, lowerLeft);
  const Point2D right = Midpoint(upperRight, lowerRight);
  switch (position) {
    case AreaPosition::UpperLeft:
      // Y grows upwards, so a label below its anchor has -1 here.
      return {upperLeft, {1, -1}, lowerLeft - upperLeft, upperRight - upperLeft};
    case AreaPosition::Top:
      return {top, {0, -1}, bottom - top, {}};
    case AreaPosition::UpperRight:
      return {upperRight, {-1, -1}, lowerRight - upperRight, upperLeft - upperRight};
    case AreaPosition::Right:
      return {right, {-1, 0}, {}, left - right};
    case AreaPosition::LowerRight:
      return {lowerRight, {-1, 1}, upperRight - lowerRight, lowerLeft - lowerRight};
    case AreaPosition::Bottom:
      return {bottom, {0, 1}, top - bottom, {}};
    case AreaPosition::LowerLeft:
      return {lowerLeft, {1, 1}, upperLeft - lowerLeft, lowerRight - lowerLeft};
    case AreaPosition::Left:
      return {left, {1, 0}, {}, right - left};
    case AreaPosition::Centre:
      break;
  }
  return {centre};
}

}  // namespace pondra
