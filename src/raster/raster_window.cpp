#include "raster/raster_window.h"

#include "engine/eng.h"
#include "support/numeric.h"

namespace pondra {

int32_t WorldToRasterCol(const Eng& eng, double x) {
  const RasterWindow& window = eng.rasterWindow();
  return RoundHalfAway(x * window.columnScale + window.columnOffset);
}

int32_t WorldToRasterRow(const Eng& eng, double y) {
  const RasterWindow& window = eng.rasterWindow();
  return RoundHalfAway(y * window.rowScale + window.rowOffset);
}

}  // namespace pondra
