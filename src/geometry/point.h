#pragma once

#include "pondra/core_types.h"

namespace pondra {

/// A point or a vector in the plane, y upwards.
using Point2D = ZtPoint;

}  // namespace pondra
