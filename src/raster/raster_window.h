#pragma once

#include "raster/cell_rect.h"

namespace pondra {

class Eng;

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

/// Makes the window the whole map raster, with cells of size 1, and the extent as wide and as high as the raster.
void SetFullRasterWindow(Eng& eng);

/// The column or row that holds a coordinate. It may lie outside the window.
int32_t WorldToRasterCol(const Eng& eng, double x);
int32_t WorldToRasterRow(const Eng& eng, double y);

}  // namespace pondra
