#pragma once

#include <cstdint>

#include "geometry/envelope.h"
#include "geometry/point.h"

// Horizontal text that stands beside its line: placement method 7.

namespace pondra {

class Eng;
class Polyline;

/// Appends the label's positions. Its line must be working path 1, and its work record loaded. `sideChoice` is the one
/// side that it must take, or 0. Those score best that the line passes least often. They never overrun the line.
void GenerateLineMethod7Positions(Eng& eng, int ilab, int sideChoice, bool& recorded);

/// The justification of split text on a side of the current segment: flush towards the line, unless its class fixes it.
int SideJustificationOfStack(const Eng& eng, int ilab, int side);

/// How many segments of the line pass through an edge of the box, as SegmentCrossesBox finds. The segments of a long
/// line are found through the boxes of runs of them, kept while its points are shared; a plain run tests every segment.
int32_t CountSegmentsCrossingBox(Eng& eng, const Polyline& line, const Envelope& box);

/// Whether the segment passes through an edge of the box. One that lies inside it, or only touches it, does not.
bool SegmentCrossesBox(Point2D start, Point2D end, const Envelope& box);

}  // namespace pondra
