/*
 * Measures distances from points to segments and finds where two segments meet, mainly by
 * comparing dot and cross products. The yes-or-no tests avoid division by comparing a numerator
 * with its denominator, while the functions that return a point divide only after ruling out a
 * zero denominator. SegmentsIntersect builds on SegmentIntersectionParams; SegmentsMeet does its
 * own arithmetic because it treats shared ends first.
 */
#include "geometry/segment.h"

#include <cmath>

namespace pondra {
namespace {

/// Whether 0 < numerator / denominator < 1, without dividing. False for a denominator of 0.
bool IsProperFraction(double numerator, double denominator) {
  // A negative denominator turns both comparisons round: -4 / -8 passes because -4 lies between -8
  // and 0.
  return denominator > 0.0 ? numerator > 0.0 && numerator < denominator : numerator < 0.0 && numerator > denominator;
}

/// Whether numerator / denominator lies outside [0, 1], without dividing.
bool IsOutsideUnitRange(double numerator, double denominator) { return (denominator - numerator) * numerator < 0.0; }

// The ends may come in either order, since the product is positive only when both differences have
// the same sign. Equal ends always give false.
bool IsStrictlyBetween(double value, double oneEnd, double otherEnd) {
  return (otherEnd - value) * (value - oneEnd) > 0.0;
}

}  // namespace

DirectionAndLength UnitDirectionAndLength(Point2D from, Point2D to) {
  const double length = PointDistance(from, to);
  if (length == 0.0) return {{0.0, 1.0}, 0.0};
  return {DivideVector(to - from, length), length};
}

double PointSegmentDistance(Point2D point, Point2D start, Point2D end) {
  const double lengthSquared = PointDistanceSquared(start, end);
  // The foot is the fraction of the way from start to end at which the perpendicular lands. For
  // (0,0) to (4,0) and the point (1,3) it is 4 / 16 = 0.25, so the distance is taken from (1,0)
  // and is 3.
  const double foot = lengthSquared == 0.0 ? 0.0 : Dot(point - start, end - start) / lengthSquared;
  if (foot <= 0.0) return PointDistance(point, start);
  if (foot >= 1.0) return PointDistance(point, end);
  return PointDistance(point, PointBetween(start, end, foot));
}

Point2D NearestPointOfSegment(Point2D start, Point2D end, Point2D point) {
  const double along = Dot(point - start, end - start);
  const double lengthSquared = PointDistanceSquared(start, end);
  // This has to come before the division below: a segment of no length has along equal to 0 and
  // returns here.
  if (along <= 0.0) return start;
  return along >= lengthSquared ? end : PointBetween(start, end, along / lengthSquared);
}

bool PointOnSegment(Point2D point, Point2D start, Point2D end) {
  if (std::abs(CrossOfDifferences(start, end, point)) >= c_hundredthTolerance) return false;
  // One coordinate is enough, because on a horizontal or vertical segment the other has equal ends
  // and can never lie strictly between them.
  return IsStrictlyBetween(point.x, start.x, end.x) || IsStrictlyBetween(point.y, start.y, end.y);
}

bool SegmentsCrossStrictly(Point2D a1, Point2D a2, Point2D b1, Point2D b2) {
  const Point2D alongA = a2 - a1;
  const Point2D alongB = b2 - b1;
  const Point2D gap = b1 - a1;
  const double denominator = Cross(alongA, alongB);
  // The first fraction is the position along B, the second along A. For (0,0)-(2,2) and
  // (0,2)-(2,0) both are -4 / -8.
  return IsProperFraction(Cross(gap, alongA), denominator) && IsProperFraction(Cross(gap, alongB), denominator);
}

std::optional<SegmentIntersection> SegmentIntersectionParams(Point2D a1, Point2D a2, Point2D b1, Point2D b2) {
  const Point2D alongA = a2 - a1;
  const Point2D alongB = b2 - b1;
  const double denominator = Cross(alongB, alongA);
  if (denominator == 0.0) return std::nullopt;

  // Measuring from b2 is what makes the second parameter run backwards. For A from (0,0) to (4,0)
  // and B from (1,-1) to (1,3), the parameters are -4 / -16 = 0.25 and -12 / -16 = 0.75, and the
  // point is (1,0).
  const Point2D gap = a1 - b2;
  const double alongFirst = Cross(gap, alongB) / denominator;
  return SegmentIntersection{alongFirst, Cross(alongA, gap) / denominator, PointBetween(a1, a2, alongFirst)};
}

bool SegmentsIntersect(Point2D a1, Point2D a2, Point2D b1, Point2D b2) {
  const std::optional<SegmentIntersection> intersection = SegmentIntersectionParams(a1, a2, b1, b2);
  return intersection && intersection->OnBothSegments();
}

std::optional<Point2D> SegmentsMeet(Point2D a1, Point2D a2, Point2D b1, Point2D b2) {
  if (a1 == b1 || a1 == b2) return a1;
  if (a2 == b1 || a2 == b2) return a2;

  const Point2D alongA = a2 - a1;
  const Point2D backAlongB = b1 - b2;
  const Point2D gap = a1 - b1;
  const double denominator = Cross(backAlongB, alongA);
  const double numeratorOnA = Cross(gap, backAlongB);
  const double numeratorOnB = Cross(alongA, gap);
  // The denominator needs its own test: for segments on one line the numerators are 0 as well,
  // which IsOutsideUnitRange does not reject, and the division below would be 0 / 0.
  if (denominator == 0.0 || IsOutsideUnitRange(numeratorOnA, denominator) ||
      IsOutsideUnitRange(numeratorOnB, denominator)) {
    return std::nullopt;
  }
  return PointBetween(a1, a2, numeratorOnA / denominator);
}

}  // namespace pondra
