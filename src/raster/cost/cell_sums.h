#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "geometry/cell_rect.h"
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

/// The sum of `count` values that lie end to end, or some sum of at least `limit` once those read reach it.
inline int64_t SumOfRunUpTo(const uint16_t* cells, int64_t count, int64_t limit) {
  constexpr int64_t c_cellsPerPart = 65536;  // whose sum fits in 32 bits
  int64_t sum = 0;
  for (int64_t at = 0; at < count && sum < limit; at += c_cellsPerPart) {
    const int64_t end = std::min(count, at + c_cellsPerPart);
    uint32_t part = 0;
    for (int64_t cell = at; cell < end; ++cell) part += cells[cell];
    sum += part;
  }
  return sum;
}

/// The sum of the stored values, or some sum of at least `limit` once the cells read so far reach it. Columns that span
/// all the rows lie end to end and are read as one run.
inline int64_t Raster_SumRectUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) {
  if (cells.Empty()) return 0;
  if (cells.firstRow == 1 && cells.lastRow == raster.Rows()) {
    const uint16_t* const first = &raster.Cell(cells.firstColumn, cells.firstRow);
    return SumOfRunUpTo(first, &raster.Cell(cells.lastColumn, cells.lastRow) + 1 - first, limit);
  }
  int64_t sum = 0;
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn && sum < limit; ++column) {
    sum += SumOfRunUpTo(&raster.Cell(column, cells.firstRow), int64_t{cells.lastRow} - cells.firstRow + 1, limit);
  }
  return sum;
}

/// The weight of stored values that sum to `stored`, or to at least `c_maxScore` when it is that: at most `c_maxScore`.
inline int32_t WeightOfStoredSum(const RasterGrid& raster, int64_t stored) {
  return SaturateScore(int64_t{SaturateScore(stored)} << raster.LevelShift());
}

/// The sum of the weights, at most `c_maxScore`. The reading stops once the sum is sure to reach that.
inline int32_t RasterRectSum(const RasterGrid& raster, const CellRect& cells) {
  return WeightOfStoredSum(raster, Raster_SumRectUpTo(raster, cells, c_maxScore));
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
