#pragma once

#include <cstdint>

#include "engine/eng.h"
#include "geometry/envelope.h"
#include "raster/cell_rect.h"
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

/// Derives the rest of the window from its bounds, its cell sizes and the corner of the working extent.
void SetupRasterCellTransform(Eng& eng);

/// Makes the window the whole map raster, with cells of size 1, and the extent as wide and as high as the raster.
void SetFullRasterWindow(Eng& eng);

/// Makes the window the local grid of an area. The working extent must be that area's envelope.
void SelectLocalRasterWindow(Eng& eng);

/// Goes back to the whole map raster. The corner of the working extent must be the map's again.
void RestoreFullRasterWindow(Eng& eng);

/// Makes the current bounds those that `RestoreFullRasterWindow` goes back to.
void SaveRasterWindowAsFull(Eng& eng);

inline bool IsCellInRasterWindow(const Eng& eng, int32_t column, int32_t row) {
  return eng.rasterWindow().bounds.Contains(column, row);
}

/// The column or row that holds a coordinate, saturated to 32 bits; 0 for not-a-number. It may lie outside the window.
inline int32_t WorldToRasterCol(const Eng& eng, double x) { return eng.rasterWindow().Columns().CellOf(x); }
inline int32_t WorldToRasterRow(const Eng& eng, double y) { return eng.rasterWindow().Rows().CellOf(y); }

/// The cells of the corners of a box that is grown by `margin` on every side. They are not clipped to the window.
inline CellRect WorldToRasterRect(const Eng& eng, const Envelope& box, double margin = 0.0) {
  return {WorldToRasterCol(eng, box.xmin - margin), WorldToRasterRow(eng, box.ymin - margin),
          WorldToRasterCol(eng, box.xmax + margin), WorldToRasterRow(eng, box.ymax + margin)};
}

inline double RasterColumnCentreX(const Eng& eng, int32_t column) {
  return eng.rasterWindow().Columns().CentreOf(column);
}
inline double RasterRowCentreY(const Eng& eng, int32_t row) { return eng.rasterWindow().Rows().CentreOf(row); }

inline Point2D RasterCellCentre(const Eng& eng, int32_t column, int32_t row) {
  return {RasterColumnCentreX(eng, column), RasterRowCentreY(eng, row)};
}

}  // namespace pondra
