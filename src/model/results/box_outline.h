#pragma once

#include <cstdint>

#include "geometry/quad.h"

// The outlines of the boxes that are drawn behind labels.

namespace pondra {

class PlacedLabel;
class Polyline;

/// The values of `iprm_rb_lab_box`. A host can only ask for the rectangle.
enum class BoxShape : int32_t {
  NoBox = 0,
  Rectangle = 1,  ///< Four corners, not closed.
  NoOutline = 2,
  Circle = 3,  ///< Two opposite corners of its bounds, and its centre.
  Diamond = 4,
  PointedEndsWithAxis = 5,          ///< The closed ring, then the two ends of its axis.
  PointedTopAndBottomWithAxis = 6,  ///< Likewise.
  PointedEnds = 7,
  PointedBottom = 8,
  PointedTop = 9,
};

/// The size of a box, from its centre.
struct BoxHalfSize {
  double width = 0.0;
  double height = 0.0;
  double extraHeight = 0.0;  ///< Added below and above: the line offset of a split text.
  double extraBelow = 0.0;   ///< Added to that at a flat bottom or top, except in the shape PointedEnds.
  double extraAbove = 0.0;
};

/// Replaces `outline` by the points of a shape, counter-clockwise about (0, 0) with x along the text; by none for a
/// code without a shape. Returns the tip size: the radius of the shape's round parts, or 0.
double BoxShapePoints(BoxShape shape, const BoxHalfSize& half, Polyline& outline);

/// The outline of the label's box about its centre, with x along the text. Empty when its class has no box.
Polyline PlacedLabelBoxOutline(const PlacedLabel& label);

/// Widens the label's bounds to hold its box and the border of that.
void ExtendEnvelopeByBoxOutline(PlacedLabel& label);

enum class OutlineFrame { MapAxes, FirstCharacter };

/// The rectangle round the characters of a straight label, turned as `frame` says. All zero without characters.
Quad OutlineAroundCharacterBoxes(const PlacedLabel& label, OutlineFrame frame);

}  // namespace pondra
