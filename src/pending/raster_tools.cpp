/*
 * Drawing the runs throws before display or grid is used.
 */
#include "raster/raster_tools.h"

#include "pending/pending.h"

namespace pondra {

void DrawRasterRuns(PondraEngine::DebugDrawDisplay&, uint32_t, const MapTransform&, const RasterGrid&) {
  Pending("DrawRasterRuns");
}

}  // namespace pondra
