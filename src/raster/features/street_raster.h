#pragma once

#include "raster/features/cell_writers.h"
#include "raster/features/feature_raster.h"

namespace pondra {

class Eng;

/// Writes or erases street `iftr`, whose first label is `ilab` (0 for none), with its symbol's weight. The full modes
/// also take what joins or crosses the street within its footprint.
void RasteriseStreet(Eng& eng, int ilab, int iftr, FeatureRasterMode mode);

/// Writes the bands along the segments of a street.
void RasteriseStreetSegments(Eng& eng, int iftr, CellBrush brush);

}  // namespace pondra
