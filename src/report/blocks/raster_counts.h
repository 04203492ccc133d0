#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// The cells of the raster window, by the sign of their weights.
struct CellSigns {
  int32_t zero = 0;
  int32_t positive = 0;
  int32_t negative = 0;
};

struct RasterCellCounts {
  CellSigns features;
  CellSigns labels;
};

/// All 0 while there are no rasters.
RasterCellCounts CountRasterCells(const Eng& eng);

/// What counts as an error: a negative cell, or any that is not empty.
enum class RasterCheck { InUse = 1, Emptied = 2 };

struct RasterCountRequest {
  RasterCheck check = RasterCheck::InUse;
  bool features = true;
  bool labels = true;
  bool store = false;  ///< Keeps the positive counts of a placement step in the run statistics.
};

/// Also keeps the largest numbers of wrong cells so far in the run statistics.
void ReportRasterPixelCounts(Eng& eng, const RasterCountRequest& request);

}  // namespace pondra
