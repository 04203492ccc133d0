#pragma once

#include "raster/raster_grid.h"
#include "raster/span_undo_list.h"

namespace pondra {

/// How much it costs a label to cover each cell of the map.
struct FeatureRaster {
  RasterGrid m_featureRaster{"F"};
  SpanUndoList erased;               ///< The erase of the feature that was taken out last.
  bool m_rasterisationFlag = false;  ///< `RASTERISE_FEATURES` has begun.
  bool areaInteriorsIn = false;      ///< The interiors of the active areas are in the raster.
  bool rasterScoring = false;  ///< Off when nothing has a weight: a position then costs its geometric score alone.
};

}  // namespace pondra
