#pragma once

#include "geometry/point.h"

namespace pondra {

class Eng;

/// A point deep inside area `iftr`, by the geometry that was saved last if there is one; the centre of its envelope
/// when nothing is inside it. It is computed once and kept in the feature. That first call leaves the local grid as
/// `BuildAreaOutlineRaster` makes it, and the working extent and the raster window as they were.
Point2D AreaInteriorPointCached(Eng& eng, int iftr);

}  // namespace pondra
