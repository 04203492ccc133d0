/*
 * Computes signed distances from a point to boxes, quads and wedges. Each routine first decides
 * whether the point is inside; outside it measures to edges or to chosen corners, and inside it
 * gives a depth or, where the caller asks for it, a plain -1. Nothing is kept between calls.
 */
#include "layout/measures/shape_distances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

#include "geometry/segment.h"
#include "geometry/straight_line.h"

namespace pondra {
namespace {

constexpr double c_somewhereInside = -1.0;

/// The least of `measure(start, end)` over the edges of a ring that lists each corner once.
template <typename Measure>
double LeastOverEdges(std::span<const Point2D> ring, Measure measure) {
  double least = std::numeric_limits<double>::infinity();
  for (size_t corner = 0; corner < ring.size(); ++corner) {
    // The remainder closes the ring with an edge from the last corner to the first. An empty ring
    // would give infinity.
    least = std::min(least, measure(ring[corner], ring[(corner + 1) % ring.size()]));
  }
  return least;
}

double DistanceToCorners(Point2D point, const Quad& quad) {
  return LeastOverEdges(quad.corners, [point](Point2D start, Point2D) { return PointDistance(point, start); });
}

double ValueInsideRing(Point2D point, std::span<const Point2D> ring, InsideValue inside) {
  if (inside == InsideValue::MinusOne) return c_somewhereInside;
  // Call this only for a point known to be inside a convex ring. There the nearest of the edges'
  // endless lines is as far as the nearest edge itself, so segments need not be measured.
  return -LeastOverEdges(
      ring, [point](Point2D start, Point2D end) { return DistanceToSlopeLine(point, LineThroughPoints(start, end)); });
}

/// How far `value` lies outside the range between two ends; negative within it.
double Overshoot(double value, double end, double otherEnd) {
  // The ends may come in either order. For the range 2 to 6, the value 9 gives 3 and the value 3
  // gives max(-1, -3) = -1.
  return std::max(std::min(end, otherEnd) - value, value - std::max(end, otherEnd));
}

/// The point in a frame in which a wedge's tip points to the left and its base runs upwards.
Point2D WithTipLeft(Point2D point, TipDirection direction) {
  // Each case is a mirroring or a quarter turn, so distances are unchanged. A base that runs to
  // the right becomes one that runs upwards, which keeps `baseStart` the lower end.
  switch (direction) {
    case TipDirection::Right:
      return {-point.x, point.y};
    case TipDirection::Down:
      return {point.y, point.x};
    case TipDirection::Up:
      return {-point.y, point.x};
    case TipDirection::Left:
      break;
  }
  return point;
}

double DistanceToLeftWedge(Point2D point, const Wedge& wedge) {
  const double pastBase = point.x - wedge.baseStart.x;
  if (pastBase >= 0.0) {
    if (point.y <= wedge.baseStart.y) return PointDistance(point, wedge.baseStart);
    return point.y < wedge.baseEnd.y ? pastBase : PointDistance(point, wedge.baseEnd);
  }
  const double behindTip = point.x - wedge.tip.x;
  const double offAxis = std::abs(point.y - wedge.tip.y);
  // The sloping sides rise at 45 degrees from the tip, so a point is between them when it is
  // further behind the tip than off the axis. With the tip at (0, 0) and the base from (5, -5) to
  // (5, 5), the point (3, 1) gets max(-2 / 1.414, -2), about -1.41, while (1, 4) is measured to
  // (5, 5), about 4.12.
  if (behindTip <= offAxis) return PointDistance(point, point.y > wedge.tip.y ? wedge.baseEnd : wedge.baseStart);
  return std::max((offAxis - behindTip) / std::numbers::sqrt2, pastBase);
}

}  // namespace

double DistanceToAxisBox(Point2D point, Point2D corner, Point2D opposite, InsideValue inside) {
  if (corner.x == opposite.x || corner.y == opposite.y) {
    return std::min(PointDistance(point, corner), PointDistance(point, opposite));
  }
  const double dx = Overshoot(point.x, corner.x, opposite.x);
  const double dy = Overshoot(point.y, corner.y, opposite.y);
  // Beside the box one overshoot is negative and counts as 0; past a corner both count. For a box
  // of 10 by 6 from the origin, (13, 10) gives 5 from 3 and 4, and (5, 4) has the depth max(-5,
  // -2) = -2. A point on the outline gets 0, even with `MinusOne`.
  if (dx >= 0.0 || dy >= 0.0) return VectorLength(std::max(dx, 0.0), std::max(dy, 0.0));
  return inside == InsideValue::Depth ? std::max(dx, dy) : c_somewhereInside;
}

double DistanceToQuad(Point2D point, const Quad& quad, InsideValue inside) {
  if (IsQuadDegenerate(quad)) return DistanceToCorners(point, quad);
  const auto side = [&](int edge) { return PointOrientation(quad[edge], QuadCorner(quad, edge + 1), point); };
  // Inside, the point is on the same side of both edges of each opposite pair. Comparing signs in
  // pairs makes the ring's direction irrelevant.
  if (side(0) * side(2) > 0 && side(1) * side(3) > 0) return ValueInsideRing(point, quad.corners, inside);
  return LeastOverEdges(quad.corners,
                        [point](Point2D start, Point2D end) { return PointSegmentDistance(point, start, end); });
}

double DistanceToCalloutCorners(Point2D point, Point2D left, Point2D bottom, Point2D right) {
  const bool inLeftHalf = point.x <= bottom.x;
  const Point2D corner = inLeftHalf ? left : right;
  const double inwards = inLeftHalf ? point.x - corner.x : corner.x - point.x;
  const double offAxis = std::abs(point.y - corner.y);
  // Within a half the nearest sides are the two that meet at its corner, at 45 degrees. With
  // `left` at (0, 0) and `bottom` at (5, -5), the point (4, 1) gets (1 - 4) / 1.414, about -2.12.
  return offAxis < inwards ? (offAxis - inwards) / std::numbers::sqrt2 : PointDistance(point, corner);
}

double DistanceToLeader(Point2D point, const Wedge& wedge, TipDirection direction) {
  const auto turned = [direction](Point2D original) { return WithTipLeft(original, direction); };
  return DistanceToLeftWedge(turned(point), {turned(wedge.baseStart), turned(wedge.baseEnd), turned(wedge.tip)});
}

double DistanceToRotatedLeader(Point2D point, const Wedge& wedge, InsideValue inside) {
  const std::array ring = {wedge.baseStart, wedge.baseEnd, wedge.tip};
  const int innerSide = PointOrientation(wedge.baseStart, wedge.baseEnd, wedge.tip);
  for (size_t corner = 0; corner < ring.size(); ++corner) {
    const int side = PointOrientation(ring[corner], ring[(corner + 1) % ring.size()], point);
    // Multiplying by `innerSide` allows a wedge that runs either way. The first edge that fails
    // decides, so the order of `ring` matters. If `innerSide` is 0, the first test already holds
    // and `baseStart` is measured.
    if (side * innerSide <= 0) return PointDistance(point, ring[corner]);
  }
  return ValueInsideRing(point, ring, inside);
}

}  // namespace pondra
