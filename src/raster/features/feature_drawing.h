#pragma once

#include <cstdint>

#include "raster/features/feature_raster.h"

namespace pondra {

class Eng;

/// Writes or erases a feature whatever its reference count, which stays as it is: its symbol or its bands with the
/// symbol's weight, and the interior of an area, unless that is switched out, with the interior weight. An erase polls
/// for a stop first.
void RasteriseFeatureGeometry(Eng& eng, FeatureRasterMode mode, int iftr);

/// What drawing the feature leaves behind besides its cells: nothing, or the prepared areas released as filling an
/// interior does. Anything else for a point's symbol, which overwrites the label outline, and for a street, which marks
/// its footprint; `Other` stands for all of these.
enum class DrawingTrace : int8_t { None = 0, ReleasedAreas = 1, Other = 2 };
DrawingTrace TraceOfDrawing(const Eng& eng, int iftr);

/// Writes or erases only the interior of an area.
void RasteriseFeatureInterior(Eng& eng, FeatureRasterMode mode, int iftr);

}  // namespace pondra
