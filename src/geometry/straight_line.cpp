/*
 * Builds lines through two points and measures how far points lie from a line, either one at a
 * time from the slope form or as a signed range over many points. The range works directly from
 * the two points and needs no SlopeLine.
 */
#include "geometry/straight_line.h"

#include <algorithm>
#include <cmath>

namespace pondra {

SlopeLine LineThroughPoints(Point2D first, Point2D second) {
  if (first == second) return {SlopeKind::YOfX, 0.0, first.y};

  const Point2D step = second - first;
  // Dividing by the larger step keeps the slope within [-1, 1] and the divisor away from 0, as the
  // points differ. From (0,0) to (2,6) the result is XOfY with slope 1/3; a vertical line is XOfY
  // with slope 0.
  if (std::abs(step.x) >= std::abs(step.y)) {
    const double slope = step.y / step.x;
    return {SlopeKind::YOfX, slope, first.y - slope * first.x};
  }
  const double slope = step.x / step.y;
  return {SlopeKind::XOfY, slope, first.x - slope * first.y};
}

double DistanceToSlopeLine(Point2D point, const SlopeLine& line) {
  const double residual = line.kind == SlopeKind::YOfX ? point.y - (line.slope * point.x + line.intercept)
                                                       : point.x - (line.slope * point.y + line.intercept);
  // The residual runs parallel to an axis, and the cosine of the line's angle turns it into the
  // perpendicular distance. For y = x and the point (0,2), 2 becomes about 1.414.
  return std::abs(residual) * std::cos(std::atan(line.slope));
}

SignedDistanceRange LineEquationRange(Point2D from, Point2D to, CoordArrays points, SignedDistanceRange start) {
  const double length = PointDistance(from, to);
  if (length == 0.0) return start;

  const Point2D normal = LeftNormal(to - from);
  const double constantTerm = Cross(from, to);
  SignedDistanceRange range = start;
  for (int vertex = 0; vertex < points.Size(); ++vertex) {
    // This equals the cross product of to - from and the point less from, which is the distance
    // times the length. For (0,0) to (2,0) and the point (1,3) it is 6, scaled to 3 after the
    // loop. Since `start` is widened before that scaling, it must be in the same units.
    const double scaledDistance = Dot(normal, points[vertex]) + constantTerm;
    range = {std::min(range.min, scaledDistance), std::max(range.max, scaledDistance)};
  }
  const double scale = 1.0 / length;
  return {range.min * scale, range.max * scale};
}

}  // namespace pondra
