#pragma once

#include <cstdint>

#include "raster/features/cell_writers.h"

namespace pondra {

class Eng;

/// Writes a band of the symbol's width along each segment of a line or of an area's outline. Where two bands overlap,
/// as at every vertex, a cell gets the weight twice. A point without a symbol writes nothing.
void RasterisePolyline(Eng& eng, int iftr, CellBrush brush);

/// Writes the bands that neighbouring areas of the same outline width draw along the outline of area `iftr`.
void RasteriseSharedAreaBoundary(Eng& eng, int iftr, int32_t weight);

}  // namespace pondra
