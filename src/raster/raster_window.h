#pragma once

#include "raster/cell_rect.h"

namespace pondra {

/// The cells that are valid now, and how coordinates map to them: the whole map raster, or for a while the local grid
/// of one area.
struct RasterWindow {
  CellRect bounds;
  CellRect fullBounds;  ///< The whole map raster, kept while a local grid is selected.

  double cellWidth = 1.0;
  double cellHeight = 1.0;
  double cellDiagonal = 0.0;

  double columnScale = 1.0;  ///< A coordinate times its scale, plus its offset, rounds to its cell.
  double rowScale = 1.0;
  double columnOffset = 0.0;
  double rowOffset = 0.0;

  double cellZeroX = 0.0;  ///< The centre of column 0 and of row 0.
  double cellZeroY = 0.0;
};

}  // namespace pondra
