#pragma once

#include <cstdint>

#include "geometry/segment.h"
#include "raster/features/cell_writers.h"

namespace pondra {

class Eng;

/// Writes a band of `width` along a segment, column by column or row by row, whichever crosses fewer lines. A segment
/// without length writes nothing.
void WriteSegmentBand(Eng& eng, const Segment& segment, double width, CellBrush brush);

/// Writes a band of the symbol's width along each segment of a line or of an area's outline. Where two bands overlap,
/// as at every vertex, a cell gets the weight twice. A point without a symbol writes nothing.
void RasterisePolyline(Eng& eng, int iftr, CellBrush brush);

/// Writes the bands that neighbouring areas of the same outline width draw along the outline of area `iftr`.
void RasteriseSharedAreaBoundary(Eng& eng, int iftr, int32_t weight);

}  // namespace pondra
