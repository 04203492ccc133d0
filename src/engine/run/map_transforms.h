#pragma once

#include "geometry/map_transform.h"

namespace pondra {

/// Between the host's map units and the raster units in which a run works. Both stay as the last run set them.
struct MapTransforms {
  MapTransform m_toRaster;
  MapTransform m_toMap;
};

}  // namespace pondra
