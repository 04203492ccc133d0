#include "raster/area/local_grid_queries.h"

#include "raster/area/local_area_grid_state.h"
#include "raster/raster_window.h"

namespace pondra {

int32_t CentreRingOfCell(const Eng& eng, int32_t column, int32_t row) {
  const double distance = PointDistance(RasterCellCentre(eng, column, row), eng.localAreaGrid().g_areaCentre);
  return RoundHalfAway(distance / eng.rasterWindow().cellDiagonal);
}

}  // namespace pondra
