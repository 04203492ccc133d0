#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

#include "geometry/point.h"

namespace pondra {

/// An axis-parallel box; `Envelope{}` is all zero. It is valid when xmax >= xmin and ymax >= ymin.
using Envelope = ZtEnvelope;

/// Holds nothing, so that its union with anything is that thing: the start of a search for an extent.
inline constexpr Envelope c_emptyEnvelope{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                                          std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};

constexpr bool EnvelopeIsValid(const Envelope& box) { return box.xmax >= box.xmin && box.ymax >= box.ymin; }
constexpr double EnvelopeWidth(const Envelope& box) { return box.xmax - box.xmin; }
constexpr double EnvelopeHeight(const Envelope& box) { return box.ymax - box.ymin; }
constexpr double EnvelopeArea(const Envelope& box) { return EnvelopeWidth(box) * EnvelopeHeight(box); }

/// Width over height; 0 for a box without height.
constexpr double EnvelopeAspect(const Envelope& box) {
  return EnvelopeHeight(box) == 0.0 ? 0.0 : EnvelopeWidth(box) / EnvelopeHeight(box);
}

constexpr Point2D LowerLeft(const Envelope& box) { return {box.xmin, box.ymin}; }
constexpr Point2D LowerRight(const Envelope& box) { return {box.xmax, box.ymin}; }
constexpr Point2D UpperLeft(const Envelope& box) { return {box.xmin, box.ymax}; }
constexpr Point2D UpperRight(const Envelope& box) { return {box.xmax, box.ymax}; }
constexpr Point2D EnvelopeCentre(const Envelope& box) { return Midpoint(LowerLeft(box), UpperRight(box)); }
inline double EnvelopeDiagonal(const Envelope& box) { return PointDistance(LowerLeft(box), UpperRight(box)); }

constexpr Envelope EnvelopeFromPoint(Point2D point) { return {point.x, point.y, point.x, point.y}; }

/// The smallest box that holds both.
[[nodiscard]] constexpr Envelope UnionEnvelope(const Envelope& a, const Envelope& b) {
  return {std::min(a.xmin, b.xmin), std::min(a.ymin, b.ymin), std::max(a.xmax, b.xmax), std::max(a.ymax, b.ymax)};
}
[[nodiscard]] constexpr Envelope UnionEnvelope(const Envelope& box, Point2D point) {
  return UnionEnvelope(box, EnvelopeFromPoint(point));
}

/// The box widened to hold all the points.
[[nodiscard]] Envelope ExpandEnvelopeByPoints(Envelope box, std::span<const Point2D> points);

/// What two boxes share: a line or a point when they only touch, nothing when they lie apart.
[[nodiscard]] std::optional<Envelope> IntersectEnvelope(const Envelope& a, const Envelope& b);

/// The box with inverted bounds swapped.
[[nodiscard]] Envelope NormaliseEnvelope(const Envelope& box);

/// The box with its sides moved outwards by `dx` and `dy`. Bounds that a negative amount inverts are swapped back.
[[nodiscard]] Envelope GrowEnvelope(const Envelope& box, double dx, double dy);

/// The box scaled about its centre: GrowEnvelope by (factor - 1) / 2 of its width and height.
[[nodiscard]] Envelope GrowEnvelopeByFactor(const Envelope& box, double xFactor, double yFactor);

/// The border counts as inside.
constexpr bool EnvelopeContainsPoint(const Envelope& box, Point2D point) {
  return InClosedRange(point.x, box.xmin, box.xmax) && InClosedRange(point.y, box.ymin, box.ymax);
}
constexpr bool EnvelopeContainsEnvelope(const Envelope& outer, const Envelope& inner) {
  return inner.xmin >= outer.xmin && inner.ymin >= outer.ymin && inner.xmax <= outer.xmax && inner.ymax <= outer.ymax;
}

/// Whether two boxes lie apart or only touch.
constexpr bool EnvelopesDisjoint(const Envelope& a, const Envelope& b) {
  return b.xmin >= a.xmax || b.ymin >= a.ymax || a.xmin >= b.xmax || a.ymin >= b.ymax;
}

/// Whether there is a gap between two boxes.
constexpr bool EnvelopesDisjointStrict(const Envelope& a, const Envelope& b) {
  return b.xmin > a.xmax || b.ymin > a.ymax || a.xmin > b.xmax || a.ymin > b.ymax;
}

/// Whether two boxes overlap or touch.
constexpr bool EnvelopesOverlapInclusive(const Envelope& a, const Envelope& b) {
  return !EnvelopesDisjointStrict(a, b);
}

}  // namespace pondra
