#pragma once

#include "geometry/point.h"

namespace pondra {

class Eng;

/// A point deep inside area `iftr`. It is computed once and kept in the feature.
Point2D AreaInteriorPointCached(Eng& eng, int iftr);

}  // namespace pondra
