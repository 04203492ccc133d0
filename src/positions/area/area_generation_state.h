#pragma once

#include <cstdint>

#include "positions/area/curved/centre_line_fit.h"

namespace pondra {

/// What the area generators share.
struct AreaGeneration {
  int32_t g_labelCellCount = 1;  ///< The label's size in cells of the local grid.

  CentreLineFitCache centreLineFits;
};

}  // namespace pondra
