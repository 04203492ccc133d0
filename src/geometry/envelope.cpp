/*
 * Derives new boxes from points or other boxes by taking minima and maxima or moving the bounds;
 * arguments are left unchanged, and scaling goes through GrowEnvelope.
 */
#include "geometry/envelope.h"

#include <algorithm>

namespace pondra {

Envelope ExpandEnvelopeByPoints(Envelope box, std::span<const Point2D> points) {
  for (const Point2D point : points) box = UnionEnvelope(box, point);
  return box;
}

std::optional<Envelope> IntersectEnvelope(const Envelope& a, const Envelope& b) {
  const Envelope shared{std::max(a.xmin, b.xmin), std::max(a.ymin, b.ymin), std::min(a.xmax, b.xmax),
                        std::min(a.ymax, b.ymax)};
  if (!EnvelopeIsValid(shared)) return std::nullopt;
  return shared;
}

Envelope NormaliseEnvelope(const Envelope& box) {
  return UnionEnvelope(EnvelopeFromPoint(LowerLeft(box)), UpperRight(box));
}

Envelope GrowEnvelope(const Envelope& box, double dx, double dy) {
  const Envelope grown{box.xmin - dx, box.ymin - dy, box.xmax + dx, box.ymax + dy};
  // Shrinking 0..4 along x by dx = -3 gives 3..1, which is returned as 1..3. With no negative
  // amount, a box that came in inverted is not swapped.
  return dx < 0.0 || dy < 0.0 ? NormaliseEnvelope(grown) : grown;
}

Envelope GrowEnvelopeByFactor(const Envelope& box, double xFactor, double yFactor) {
  return GrowEnvelope(box, (xFactor - 1.0) * 0.5 * EnvelopeWidth(box), (yFactor - 1.0) * 0.5 * EnvelopeHeight(box));
}

}  // namespace pondra
