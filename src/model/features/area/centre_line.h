#pragma once

#include "geometry/path/polyline.h"

namespace pondra {

class Eng;

/// The smoothed line along the middle of area `iftr`, whose holes are ignored. It follows the ridge of the distance to
/// the outline on a grid of about 10000 cells. Empty when the area is flat or has no ridge.
Polyline AreaCentreLine(const Eng& eng, int iftr);

}  // namespace pondra
