#pragma once

#include "raster/features/feature_raster.h"

namespace pondra {

class Eng;

/// Writes or erases a feature whatever its reference count, which stays as it is: its symbol or its bands with the
/// symbol's weight, and the interior of an area, unless that is switched out, with the interior weight. An erase polls
/// for a stop first.
void RasteriseFeatureGeometry(Eng& eng, FeatureRasterMode mode, int iftr);

/// Writes or erases only the interior of an area.
void RasteriseFeatureInterior(Eng& eng, FeatureRasterMode mode, int iftr);

}  // namespace pondra
