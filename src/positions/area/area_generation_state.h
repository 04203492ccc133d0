#pragma once

#include <cstdint>

#include "geometry/point.h"

namespace pondra {

/// What the area generators share.
struct AreaGeneration {
  Point2D rotationPivot;         ///< The point about which the area in hand was turned.
  int32_t g_labelCellCount = 1;  ///< The label's size in cells of the local grid.
};

}  // namespace pondra
