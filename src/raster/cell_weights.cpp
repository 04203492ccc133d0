/*
 * Finds the largest stored value in a rectangle of cells, and picks the shift that scales weights
 * down to 16-bit cells.
 */
#include "raster/cell_weights.h"

#include <algorithm>

namespace pondra {
namespace {

constexpr int64_t c_largestStoredValue = 65534;

/// Weights are 32-bit numbers, so a larger shift would leave nothing of them.
constexpr int32_t c_maxLevelShift = 31;

}  // namespace

uint16_t MaxRasterRect(const RasterGrid& raster, const CellRect& cells) {
  uint16_t largest = 0;
  if (cells.Empty()) return largest;
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    const uint16_t* const end = &raster.Cell(column, cells.lastRow) + 1;
    largest = std::max(largest, *std::max_element(&raster.Cell(column, cells.firstRow), end));
  }
  return largest;
}

void SetRasterLevelShift(RasterGrid& raster, int64_t largestWeight) {
  // Each step doubles the weight that fits: 65534 needs no shift, 65535 takes 1, and 200000 takes
  // 2, since 65534 << 1 is 131068.
  int32_t shift = 0;
  while (shift < c_maxLevelShift && largestWeight > c_largestStoredValue << shift) ++shift;
  raster.SetLevelShift(shift);
}

}  // namespace pondra
