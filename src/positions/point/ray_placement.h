#pragma once

#include "geometry/point.h"
#include "text/measure/box_extents.h"

namespace pondra {

class Eng;

/// The vector with a length of 1; (1, 0) for the zero vector.
Point2D NormaliseVector(Point2D vector);

/// Puts the `cnt` of a position on the ray from `anchor` in the unit `direction`, so far out that the label's box keeps
/// `offset` from the anchor, or from the symbol's radius where the class measures from the symbol. `boxCase` selects
/// the label's margin. The label is sized as at position 0, and its work record is loaded so.
void SetPointLabelReferencePoint(Eng& eng, OutlineCase boxCase, int ilab, int ipos, Point2D anchor, double offset,
                                 Point2D direction);

/// Whether the label's text runs along the graticule instead of horizontally.
bool IsAlignedToGraticule(const Eng& eng, int ilab);

}  // namespace pondra
