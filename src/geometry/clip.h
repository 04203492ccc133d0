#pragma once

#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"

// Cutting lines and areas to a window. The border belongs to the window, and all tests are exact.

namespace pondra {

class Polyline;

enum class ClipMode {
  Ring = 0,  ///< The edge from the last point back to the first is part of the source.
  OpenLine = 1
};

/// The pieces of `source` within the window, in its order. A line that only touches the border gives a piece of one
/// point. A ring is not cut at its start.
std::vector<Polyline> ClipPolylineToEnvelope(const Polyline& source, const Envelope& window, ClipMode mode);

/// The part within the window of a segment whose ends both lie outside it: no point, one, or two in the segment's
/// direction. The points lie exactly on the border.
Polyline ClipSegmentThroughEnvelope(Point2D from, Point2D to, const Envelope& window);

/// The parts of the area inside `ring` that lie within the window, closed along its border. Each has three points or
/// more, does not repeat its first point, and may run either way round.
std::vector<Polyline> ClipAreaToEnvelope(const Polyline& ring, const Envelope& window);

/// Closes an open line whose ends both lie on the border by the shorter way round the box (clockwise on a tie); any
/// other line is left as it is. The line may be reversed.
void ClosePolylineAlongBox(Polyline& line, const Envelope& box);

/// Appends `point` unless the line ends exactly there.
void AppendPointUnlessRepeated(Polyline& line, Point2D point);

}  // namespace pondra
