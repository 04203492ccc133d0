#pragma once

#include <array>
#include <cstdint>

#include "raster/cell_rect.h"
#include "raster/raster_grid.h"
#include "support/numeric.h"

// Sums and counts over rectangles of cells. A rectangle that is read must lie in its raster, unless it is empty.

namespace pondra {

/// The number of cells, at most `c_maxScore`.
inline int32_t CellCount(const CellRect& cells) {
  if (cells.Empty()) return 0;
  const auto length = [](CellRange range) { return SaturateScore(int64_t{range.last} - range.first + 1); };
  return SaturatingMul(length(cells.Columns()), length(cells.Rows()));
}

/// The sum of what `valueOf` gives for each stored value.
template <class ValueOf>
int64_t SumOverCells(const RasterGrid& raster, const CellRect& cells, ValueOf valueOf) {
  int64_t sum = 0;
  if (cells.Empty()) return sum;
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    const uint16_t* const end = &raster.Cell(column, cells.lastRow) + 1;
    for (const uint16_t* cell = &raster.Cell(column, cells.firstRow); cell != end; ++cell) sum += valueOf(*cell);
  }
  return sum;
}

/// The sum of the stored values.
inline int64_t Raster_SumRect(const RasterGrid& raster, const CellRect& cells) {
  return SumOverCells(raster, cells, [](uint16_t value) { return value; });
}

inline int32_t Raster_CountNonZero(const RasterGrid& raster, const CellRect& cells) {
  return SaturateScore(SumOverCells(raster, cells, [](uint16_t value) { return value != 0; }));
}

/// The sum of the weights, at most `c_maxScore`.
inline int32_t RasterRectSum(const RasterGrid& raster, const CellRect& cells) {
  return SaturateScore(int64_t{SaturateScore(Raster_SumRect(raster, cells))} << raster.LevelShift());
}

/// What lies outside `window` of a rectangle: all of it when the two do not meet; otherwise the strips left and right
/// of the window at their full height, then those below and above it. Strips that do not exist are empty.
inline std::array<CellRect, 4> StripsOutside(const CellRect& cells, const CellRect& window) {
  if (!cells.Meets(window)) {
    const CellRect none = CellRect::Of({}, {});
    return {cells, none, none, none};
  }
  const CellRange innerColumns = cells.Columns().ClippedTo(window.Columns());
  return {CellRect::Of({cells.firstColumn, window.firstColumn - 1}, cells.Rows()),
          CellRect::Of({window.lastColumn + 1, cells.lastColumn}, cells.Rows()),
          CellRect::Of(innerColumns, {cells.firstRow, window.firstRow - 1}),
          CellRect::Of(innerColumns, {window.lastRow + 1, cells.lastRow})};
}

}  // namespace pondra
