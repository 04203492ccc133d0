/*
 * Builds the shapes drawn behind labels, first about (0, 0) with x along the text and then, where
 * map coordinates are needed, turned by the label's direction and moved to its centre. For a
 * placed label the half sizes are half its oriented size plus the buffer, and the same outline
 * widens its bounds, so the two agree. Separately, a rectangle is fitted round character boxes
 * from their corners alone, whatever box the class has.
 */
#include "model/results/box_outline.h"

#include <numbers>

#include "geometry/angle.h"
#include "geometry/path/polyline.h"
#include "model/results/placed_label.h"
#include "model/style/box_properties.h"
#include "model/style/label_class.h"

namespace pondra {
namespace {

/// Null unless something is drawn behind the label.
const BoxProperties* DrawnBox(const PlacedLabel& label) {
  const BoxProperties* const box = label.labelClass()->boxProperties();
  return box && box->hasBox() ? box : nullptr;
}

/// The extent of the boxes' diagonals, measured from `origin` along the unit vector `direction` and across it.
Envelope DiagonalsExtent(std::span<const Quad> boxes, Point2D origin, Point2D direction) {
  Envelope extent = c_emptyEnvelope;
  // Corners 0 and 2 are opposite, so they give the full extent of a box whose sides run along
  // `direction`.
  for (const Quad& box : boxes) {
    for (const Point2D corner : {box[0], box[2]}) {
      extent = UnionEnvelope(extent, RotateVector(corner - origin, direction.x, -direction.y));
    }
  }
  return extent;
}

}  // namespace

double BoxShapePoints(BoxShape shape, const BoxHalfSize& half, Polyline& outline) {
  // Half sizes of 10 by 4 with extraHeight 2, extraBelow 1 and extraAbove 3 give top 6, bottom -6,
  // flatTop 9, flatBottom -7, endTip 14 and topTip 16.
  const double right = half.width;
  const double left = -right;
  const double top = half.height + half.extraHeight;
  const double bottom = -top;
  const double flatTop = top + half.extraAbove;
  const double flatBottom = bottom - half.extraBelow;
  const double endTip = half.width + half.height;
  const double topTip = top + half.width;

  std::vector<Point2D>& points = outline.MutablePoints();
  // Emptied before the switch, so a code that sets no points leaves nothing of an earlier shape
  // behind.
  points.clear();
  switch (shape) {
    case BoxShape::Rectangle:
      points = {{left, flatBottom}, {right, flatBottom}, {right, flatTop}, {left, flatTop}};
      return 0.0;
    case BoxShape::Circle: {
      // The circle passes through the corners of the box: half sizes 3 and 4 give radius 5.
      const double radius = VectorLength(right, top);
      points = {{-radius, -radius}, {radius, radius}, {0.0, 0.0}};
      return radius;
    }
    case BoxShape::Diamond:
      // With half sizes 10 and 4 the tips lie at 14, so the corner (10, 4) falls exactly on a
      // side, as 10 + 4 = 14.
      points = {{-endTip, 0.0}, {0.0, -endTip}, {endTip, 0.0}, {0.0, endTip}, {-endTip, 0.0}};
      return 0.0;
    case BoxShape::PointedEndsWithAxis:
      // The first seven points are the ring, the last two the axis; drawn as one line they would
      // be joined by a stray stroke.
      points = {{left, flatBottom}, {right, flatBottom}, {endTip, 0.0}, {right, flatTop}, {left, flatTop},
                {-endTip, 0.0},     {left, flatBottom},  {left, 0.0},   {right, 0.0}};
      return top;
    case BoxShape::PointedTopAndBottomWithAxis:
      points = {{left, bottom}, {0.0, -topTip}, {right, bottom}, {right, top}, {0.0, topTip},
                {left, top},    {left, bottom}, {0.0, bottom},   {0.0, top}};
      return half.width;
    case BoxShape::PointedEnds:
      points = {{left, bottom}, {right, bottom}, {endTip, 0.0}, {right, top},
                {left, top},    {-endTip, 0.0},  {left, bottom}};
      return top;
    case BoxShape::PointedBottom:
      points = {{left, bottom}, {0.0, -topTip}, {right, bottom}, {right, flatTop}, {left, flatTop}, {left, bottom}};
      return 0.0;
    case BoxShape::PointedTop:
      points = {{left, flatBottom}, {right, flatBottom}, {right, top}, {0.0, topTip}, {left, top}, {left, flatBottom}};
      return 0.0;
    case BoxShape::NoBox:
    case BoxShape::NoOutline:
      break;
  }
  return 0.0;
}

Polyline PlacedLabelBoxOutline(const PlacedLabel& label) {
  Polyline outline;
  if (const BoxProperties* const box = DrawnBox(label)) {
    const auto [width, height] = label.GetOrientedSize();
    const double buffer = box->GetBufferWidth();
    // A label of 40 by 10 with buffer 2 gets corners at x ±22 and y ±7.
    BoxShapePoints(BoxShape::Rectangle, {.width = width * 0.5 + buffer, .height = height * 0.5 + buffer}, outline);
  }
  return outline;
}

void ExtendEnvelopeByBoxOutline(PlacedLabel& label) {
  const BoxProperties* const box = DrawnBox(label);
  if (!box || label.boxes.empty()) return;

  const Point2D centre = label.GetCentre();
  const Point2D direction = label.GetAngleDirection();
  Envelope extent = c_emptyEnvelope;
  for (const Point2D point : PlacedLabelBoxOutline(label)) {
    extent = UnionEnvelope(extent, centre + RotateVector(point, direction.x, direction.y));
  }

  // The border reaches farthest at a corner of a box that is turned by 45 degrees.
  const double border = box->borderWidth() * std::numbers::sqrt2;
  // Joined to the bounds already there, so those must hold the extent of the characters before
  // this runs.
  label.bounds = UnionEnvelope(label.bounds, GrowEnvelope(extent, border, border));
}

Quad OutlineAroundCharacterBoxes(const PlacedLabel& label, OutlineFrame frame) {
  if (label.boxes.empty()) return {};
  const Quad& first = label.boxes.front();
  if (frame == OutlineFrame::MapAxes) {
    return QuadFromEnvelope(UnionEnvelope(DiagonalsExtent(label.boxes, {}, {1.0, 0.0}), first[1]));
  }

  // The lower edge of the first character sets the frame, not the label's angle.
  const Point2D direction = ScaleVectorToLength(first[1] - first[0], 1.0);
  const Quad level = QuadFromEnvelope(DiagonalsExtent(label.boxes, first[0], direction));
  // The extent was measured from first[0], so it is turned about the origin first and moved
  // afterwards. With first[0] at (5, 5) and text running straight up, the corner (3, 14) measures
  // as (9, 2), turns back to (-2, 9) and lands on (3, 14).
  return TranslatedQuad(RotatedQuad(level, {}, direction.x, direction.y), first[0]);
}

}  // namespace pondra
