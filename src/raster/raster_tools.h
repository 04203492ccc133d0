#pragma once

#include <cstdint>

#include "model/api/callbacks.h"

namespace pondra {

class RasterGrid;
struct MapTransform;

/// Draws every run of occupied cells as a line; `toMap` takes raster units to map units.
void DrawRasterRuns(PondraEngine::DebugDrawDisplay& display, uint32_t colour, const MapTransform& toMap,
                    const RasterGrid& raster);

}  // namespace pondra
