#pragma once

#include <cstdint>
#include <cstring>

#include "geometry/cell_rect.h"
#include "raster/raster_grid.h"

// Writing weights into either raster. Nothing here clips: the cells must lie in the raster, unless the rectangle or run
// is empty. Cells wrap round at 16 bits, so adding the negated weight always takes out exactly what was put in.

namespace pondra {

/// What writing `weight` adds to a cell: its magnitude scaled down by the level shift and rounded up, with its sign.
inline int32_t EncodeRasterWeight(const RasterGrid& raster, int32_t weight) {
  if (weight == 0) return 0;
  const int64_t magnitude = weight < 0 ? -int64_t{weight} : weight;
  const int32_t units = static_cast<uint16_t>(((magnitude - 1) >> raster.LevelShift()) + 1);
  return weight < 0 ? -units : units;
}

/// Adds `value` to each of `count` cells that lie end to end, eight at a time in one wide addition where it can: a
/// label far larger than the map writes millions of cells. Each cell wraps at 16 bits, as it does alone.
inline void AddToCellRun(uint16_t* cells, int64_t count, uint16_t value) {
  using EightCells = uint16_t __attribute__((vector_size(16)));
  constexpr int64_t c_cellsPerBlock = sizeof(EightCells) / sizeof(uint16_t);
  int64_t at = 0;
  for (; at + c_cellsPerBlock <= count; at += c_cellsPerBlock) {
    EightCells block;
    std::memcpy(&block, cells + at, sizeof block);
    block += value;
    std::memcpy(cells + at, &block, sizeof block);
  }
  for (; at < count; ++at) cells[at] = static_cast<uint16_t>(cells[at] + value);
}

/// Adds `value` to the stored value of each cell.
inline void AddRasterRect(RasterGrid& raster, const CellRect& cells, int32_t value) {
  if (cells.Empty()) return;
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    uint16_t* const first = &raster.Cell(column, cells.firstRow);
    AddToCellRun(first, &raster.Cell(column, cells.lastRow) + 1 - first, static_cast<uint16_t>(value));
  }
}

/// Add a weight, encoded, to each cell.
inline void RasterAddRect(RasterGrid& raster, int32_t weight, const CellRect& cells) {
  AddRasterRect(raster, cells, EncodeRasterWeight(raster, weight));
}
inline void RasterAddColumnRun(RasterGrid& raster, int32_t weight, int32_t column, CellRange rows) {
  RasterAddRect(raster, weight, CellRect::Of({column, column}, rows));
}
inline void RasterAddCell(RasterGrid& raster, int32_t weight, int32_t column, int32_t row) {
  RasterAddColumnRun(raster, weight, column, {row, row});
}

/// The largest stored value among the cells; 0 when there are none.
uint16_t MaxRasterRect(const RasterGrid& raster, const CellRect& cells);

/// Gives the raster the smallest level shift at which a cell can hold `largestWeight`.
void SetRasterLevelShift(RasterGrid& raster, int64_t largestWeight);

}  // namespace pondra
