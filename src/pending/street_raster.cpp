#include "raster/features/street_raster.h"

#include "engine/run/run_state.h"
#include "pending/pending.h"

namespace pondra {

void RasteriseStreet(Eng& eng, int, int iftr, FeatureRasterMode) { RasteriseStreetSegments(eng, iftr, {}); }

void RasteriseStreetSegments(Eng& eng, int, CellBrush, const std::optional<VertexReach>&) {
  // The trial that finds the level shift can do without the streets as long as they are never drawn.
  if (CurrentProcess(eng) != ProcessNumber::None) Pending("RasteriseStreetSegments");
}

}  // namespace pondra
