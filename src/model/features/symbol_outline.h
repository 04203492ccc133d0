#pragma once

#include "geometry/envelope.h"
#include "model/api/style.h"

// Operations on the engine's `LabelOutline`, the outline of the point symbol that is being labelled.

namespace pondra {

class Eng;

/// Puts the corners of an axis-parallel box into the order lower left, lower right, upper right, upper left, and closes
/// it. A box whose first corner has no vertical edge is left as it is.
void OrderOutlineCorners(Eng& eng);

/// Makes vertex 3 the midpoint of vertices 1 and 2.
void SetCircleOutlineCentre(Eng& eng);

/// Make vertex 5 the midpoint of vertices 2 and 3, or of 1 and 3.
void SetOutlineMidVertex23(Eng& eng);
void SetOutlineMidVertex13(Eng& eng);

/// Turns the outline about its first vertex by an angle in degrees.
void RotateLabelOutline(Eng& eng, double angle);

/// Makes vertices 1 to 4 the leftmost, the lowest, the rightmost and the highest one, and closes them with vertex 5.
/// In a tie the vertex that has the place keeps it. The count stays.
void FindExtremePoints(Eng& eng);

enum class OutlineLocation { Outside = 0, OnOutline = 1, Inside = 2 };

/// The box around the outline of a symbol of this shape.
Envelope LabelOutlineExtent(const Eng& eng, PondraEngine::PointShape shape);

/// Where a point lies against the outline of a polygon. `extent` is its `LabelOutlineExtent`: all beyond is outside.
OutlineLocation PointInSymbolOutline(const Eng& eng, Point2D point, const Envelope& extent);

}  // namespace pondra
