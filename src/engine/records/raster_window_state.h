#pragma once

#include <cstdint>

#include "geometry/cell_rect.h"
#include "support/numeric.h"

namespace pondra {

/// The columns of the window, or its rows, for code that treats both alike.
struct RasterAxis {
  CellRange cells;
  double cellSize = 1.0;
  double scale = 1.0;
  double offset = 0.0;
  double cellZero = 0.0;

  /// The cell that holds a coordinate, saturated to 32 bits; 0 for not-a-number. It may lie outside the window.
  int32_t CellOf(double coordinate) const { return RoundHalfAway(coordinate * scale + offset); }
  CellRange CellsOf(double low, double high) const { return {CellOf(low), CellOf(high)}; }

  double CentreOf(int32_t cell) const { return cell * cellSize + cellZero; }

  friend bool operator==(const RasterAxis&, const RasterAxis&) = default;
};

/// The cells that are valid now, and how coordinates map to them: the whole map raster, or for a while the local grid
/// of one area. The first cell begins at the lower-left corner of the working extent, and a point on the edge between
/// two cells belongs to the higher one.
struct RasterWindow {
  CellRect bounds;
  CellRect fullBounds;  ///< The whole map raster, kept while a local grid is selected.

  double cellWidth = 1.0;  ///< Never 0.
  double cellHeight = 1.0;
  double cellDiagonal = 0.0;

  double columnScale = 1.0;  ///< A coordinate times its scale, plus its offset, rounds to its cell.
  double rowScale = 1.0;
  double columnOffset = 0.0;
  double rowOffset = 0.0;

  double cellZeroX = 0.0;  ///< The centre of column 0 and of row 0.
  double cellZeroY = 0.0;

  RasterAxis Columns() const { return {bounds.Columns(), cellWidth, columnScale, columnOffset, cellZeroX}; }
  RasterAxis Rows() const { return {bounds.Rows(), cellHeight, rowScale, rowOffset, cellZeroY}; }
};

}  // namespace pondra
