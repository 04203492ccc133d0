#pragma once

#include <cmath>
#include <cstdint>

#include "engine/eng.h"
#include "raster/raster_window.h"
#include "support/numeric.h"

namespace pondra {

/// For how many further columns an edge stays in raster row `row`, when it is at `y` now and rises by `step` with each
/// column. Saturated to 32 bits; the largest value for a level edge.
inline int32_t RasterRowCrossing(const Eng& eng, int row, double y, double step) {
  if (step == 0.0) return INT32_MAX;
  const RasterWindow& window = eng.rasterWindow();
  const double bottomOfFirstRow = window.cellZeroY + window.cellHeight * 0.5;
  const int rowsBelowBoundary = step > 0.0 ? row : row - 1;
  return TruncateToInt(std::floor((rowsBelowBoundary * window.cellHeight + bottomOfFirstRow - y) / step));
}

}  // namespace pondra
