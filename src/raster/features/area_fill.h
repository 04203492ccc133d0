#pragma once

#include <cstdint>

#include "raster/features/cell_writers.h"

namespace pondra {

class Eng;

/// Which cells count as an area's interior. None in a hole ever does.
enum class AreaFill : int8_t {
  /// Those that its outline encloses and does not pass through; but as `BySampling` when its raster bit is set.
  Usual = 0,
  BySampling = 1,  ///< All whose centre lies in it.
};

/// Writes the interior of area `iftr`. Releases the prepared areas.
void RasteriseAreaInterior(Eng& eng, int iftr, AreaFill fill, CellBrush brush);

}  // namespace pondra
