#pragma once

#include <cstdint>

#include "geometry/point.h"
#include "geometry/quad.h"

// Signed distances from a point to the simple shapes that labels and their boxes are made of: negative inside, and 0
// on the outline.

namespace pondra {

/// What a point inside a shape gets.
enum class InsideValue : int8_t {
  MinusOne,
  Depth,  ///< Minus its distance from the nearest edge.
};

/// The box is parallel to the axes and has these opposite corners. One without an area is measured by its corners.
double DistanceToAxisBox(Point2D point, Point2D corner, Point2D opposite, InsideValue inside);

/// The quad is convex and may run either way. A degenerate one is measured by its corners.
double DistanceToQuad(Point2D point, const Quad& quad, InsideValue inside);

inline double DistanceToRoundPart(Point2D point, Point2D centre, double radius) {
  return PointDistance(point, centre) - radius;
}

/// A square that stands on its `bottom` corner. From outside only its left and right corners are measured.
double DistanceToCalloutCorners(Point2D point, Point2D left, Point2D bottom, Point2D right);

/// The pointed end of a box.
struct Wedge {
  Point2D baseStart;
  Point2D baseEnd;
  Point2D tip;
};

enum class TipDirection : int8_t { Left, Right, Down, Up };

/// A right-angled wedge whose base runs to the right or upwards. From outside on the tip's side only the ends of the
/// base are measured.
double DistanceToLeader(Point2D point, const Wedge& wedge, TipDirection direction);

/// A wedge at any angle. From outside, the corner is measured that begins the first edge which the point lies beyond.
double DistanceToRotatedLeader(Point2D point, const Wedge& wedge, InsideValue inside);

}  // namespace pondra
