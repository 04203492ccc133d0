#pragma once

#include "geometry/envelope.h"

namespace pondra {

class Eng;

/// The rectangle of a run, in map units: the map bounds, cut to the features if the host asks for that. It is not
/// valid when the two miss each other. The engine must have an input table.
Envelope PlacementExtent(const Eng& eng);

/// The rectangle, from (0, 0), that `extent` takes in raster units. It has `mapScale` times `resolution` cells to a map
/// unit, unless the type of the map or the memory allows only fewer or the host's minimum asks for more. Neither side
/// is shorter than one cell. `extent` must have an area.
Envelope SizeRasters(const Eng& eng, const Envelope& extent, double mapScale, double resolution);

/// Gives the feature raster and the label raster a cell for each whole coordinate of `rectangle`.
void AllocateRasters(Eng& eng, const Envelope& rectangle);

/// Frees both rasters and their work tables.
void FreeRasters(Eng& eng);

}  // namespace pondra
