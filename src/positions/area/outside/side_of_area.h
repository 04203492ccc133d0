#pragma once

#include "geometry/point.h"

// Labels that stand on one side of their area, or in a fan round that side.

namespace pondra {

class Eng;

/// Appends those on the side of area `iftr` that the label's alignment code names, 2 to 5 for left, below, right and
/// above, or in a fan round that side when the label may shift. Each has `geomScore` the distance of its number from
/// the side's.
void GenerateAreaPointPositionsOnSide(Eng& eng, int ilab, int iftr);

/// The point at `radius` from the area's centre in the direction of position `number`, made the reference point of
/// position `ipos` of label `ilab`.
Point2D PlaceAreaPointAtRadius(Eng& eng, int ilab, int number, int ipos, double radius);

}  // namespace pondra
