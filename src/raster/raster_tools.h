#pragma once

#include <cstdint>
#include <iosfwd>

#include "model/api/callbacks.h"

// Ways to look at a raster when debugging. Both leave out its last column and its last row.

namespace pondra {

class RasterGrid;
struct MapTransform;

/// Draws every run of occupied cells in a column as a line; `toMap` takes raster units to map units.
void DrawRasterRuns(PondraEngine::DebugDrawDisplay& display, uint32_t colour, const MapTransform& toMap,
                    const RasterGrid& raster);

/// Writes a text picture of the occupied part of a raster, lowest row first: "." for an empty cell, "a" for stored
/// values up to 9, "b" up to 19, and so on round the alphabet.
void DumpRasterGrid(std::ostream& stream, const RasterGrid& raster);

}  // namespace pondra
