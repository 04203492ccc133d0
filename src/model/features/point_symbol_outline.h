#pragma once

#include "geometry/point.h"
#include "model/api/style.h"

namespace pondra {

class Eng;
struct LabelOutline;

using PondraEngine::PointShape;

/// The outline of a symbol around the origin; a height of 0 stands for a regular shape. A polygon repeats its first
/// vertex. A circle is given by the lower-left and the upper-right corner of its box, and its centre. Empty for
/// a code that is no shape.
LabelOutline PointSymbolShape(PointShape shape, double width, double height);

/// The same outline around `point`.
LabelOutline PointSymbolOutline(PointShape shape, double width, double height, Point2D point);

/// Where a point symbol stands and how it and its label are turned, in degrees.
struct SymbolPose {
  Point2D point;
  PointShape shape = PointShape::None;
  double referenceAngle = 0.0;  ///< The direction of the shape's base line: exactly 0 for an upright symbol.
  double labelAngle = 0.0;      ///< The label's own angle when it turns with its symbol, else 0.
};

/// Puts the outline of the symbol of point feature `iftr` into the engine's `LabelOutline`. `ilab` may be 0. The
/// corners of a box run counter-clockwise from the lower left; vertex 5 of a triangle that points left or right, which
/// lies beyond the count, is the middle of its upright side.
SymbolPose BuildPointSymbolOutline(Eng& eng, int ilab, int iftr);

}  // namespace pondra
