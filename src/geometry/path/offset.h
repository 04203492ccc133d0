#pragma once

#include "geometry/envelope.h"
#include "geometry/point.h"
#include "support/plain_mode.h"

namespace pondra {

class Polyline;

/// The parallel of `source`: to the left of its direction for a positive distance, to the right for a negative one.
/// An outer corner gets one join point; loops where the parallel crosses itself are cut off, and so are spikes. When
/// a loop that was cut off is longer than what remains (and than ten times the distance), that loop is the result.
/// A source without two different points gives no points. With `Shortcuts::Bypass` the search for loops tests every
/// earlier segment, with the same result.
[[nodiscard]] Polyline OffsetPolyline(const Polyline& source, double distance, Shortcuts shortcuts = Shortcuts::Take);

/// The same; `correspondence` is replaced by the source vertex from which each point of the parallel was made.
[[nodiscard]] Polyline OffsetPolyline(const Polyline& source, double distance, Polyline& correspondence,
                                      Shortcuts shortcuts = Shortcuts::Take);

/// The closed parallel of a closed ring. A positive distance grows the ring, whichever way it runs.
[[nodiscard]] Polyline OffsetRing(const Polyline& ring, double distance, Shortcuts shortcuts = Shortcuts::Take);

/// True when the segment cannot reach into the box: their ranges at most touch, or the segment's line passes it by.
bool SegmentMissesEnvelope(Point2D from, Point2D to, const Envelope& box);

}  // namespace pondra
