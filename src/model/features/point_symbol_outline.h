#pragma once

#include <cstdint>

#include "geometry/point.h"

namespace pondra {

class Eng;
struct LabelOutline;

/// The shapes of point symbols. A host may give any other code: such a symbol has no outline.
enum class SymbolShape : int32_t {
  None = 0,
  Circle = 1,
  Box = 2,
  Diamond = 3,
  Star = 4,
  Cross = 5,
  OtherCross = 6,   ///< The same outline as `Cross`.
  SlantedLeft = 7,  ///< A parallelogram whose top lies left of its base.
  SlantedRight = 8,
  TriangleUp = 9,  ///< Triangles are centred on their centroid.
  TriangleLeft = 10,
  TriangleDown = 11,
  TriangleRight = 12,
  WedgeLowerLeft = 13,  ///< A triangle named for the corner with the right angle.
  WedgeLowerRight = 14,
  WedgeUpperRight = 15,
  WedgeUpperLeft = 16,
};

/// The outline of a symbol around the origin; a height of 0 stands for a regular shape. A polygon repeats its first
/// vertex. A circle is given by the lower-left and the upper-right corner of its box, and its centre.
LabelOutline PointSymbolShape(SymbolShape shape, double width, double height);

/// The same outline around `point`.
LabelOutline PointSymbolOutline(SymbolShape shape, double width, double height, Point2D point);

/// Where a point symbol stands and how it and its label are turned, in degrees.
struct SymbolPose {
  Point2D point;
  SymbolShape shape = SymbolShape::None;
  double referenceAngle = 0.0;  ///< The direction of the shape's base line: exactly 0 for an upright symbol.
  double labelAngle = 0.0;      ///< The label's own angle when it turns with its symbol, else 0.
};

/// Puts the outline of the symbol of point feature `iftr` into the engine's `LabelOutline`. `ilab` may be 0. The
/// corners of a box run counter-clockwise from the lower left; vertex 5 of a triangle that points left or right, which
/// lies beyond the count, is the middle of its upright side.
SymbolPose BuildPointSymbolOutline(Eng& eng, int ilab, int iftr);

}  // namespace pondra
