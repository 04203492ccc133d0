#pragma once

#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"

// The border of a box as a closed track. It is walked clockwise from the lower-left corner; each side owns the corner
// at which it begins. All tests are exact.

namespace pondra {

/// The sides of a box in walking order.
enum class BoxSide { Left = 0, Top = 1, Right = 2, Bottom = 3 };

inline constexpr int c_numBoxSides = 4;

enum class BorderDirection { Clockwise, CounterClockwise };

bool PointOnEnvelopeBoundary(const Envelope& box, Point2D point);

/// The side on which a point of the border lies. Any other point may get `Bottom`.
BoxSide EnvelopeSideIndex(const Envelope& box, Point2D point);

/// The length of border from the lower-left corner to `point`. A point off the border is first clamped into the box.
double BoxPerimeterDistance(const Envelope& box, Point2D point);

/// The corner at which side `index` begins; the index wraps around in both directions.
Point2D EnvelopeCorner(const Envelope& box, int index);

/// The corners passed on the way from one side to another, in order. From a side to itself the way is a whole round.
std::vector<Point2D> CornersPassed(const Envelope& box, BoxSide from, BoxSide to, BorderDirection direction);

/// The point of the box (border or interior) nearest to `point`.
[[nodiscard]] Point2D ClampPointToBox(const Envelope& box, Point2D point);

/// Whether the segment's bounding box reaches into the interior of `box`; touching is not enough.
bool SegmentEnvelopeOverlapsBox(const Envelope& box, Point2D from, Point2D to);

/// Where the segment from a point outside the box to a point inside it (or on it) meets the border.
Point2D SegmentBoxEntryPoint(const Envelope& box, Point2D outside, Point2D inside);

}  // namespace pondra
