#pragma once

namespace pondra {

/// Between map units and raster units.
struct MapTransforms {};

}  // namespace pondra
