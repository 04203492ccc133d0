#pragma once

#include <cstdint>

namespace pondra {

/// The sums of the footprint that was scored last, and the weights they are combined with.
struct ScoreState {
  int32_t g_overlapScore = 0;  ///< The sum over the feature raster.
  int32_t g_overlapCount = 0;  ///< The sum over the label raster: a sum of weights, not a number of cells.

  int32_t g_overlapWeight = 10;          ///< How much worse it is to cover a label than a feature.
  int32_t m_calloutOverlapWeight = 100;  ///< The same for a leader line.

  int32_t g_rasterScore = 0;    ///< The sum over an area's local grid.
  int32_t g_rasterBlocked = 0;  ///< Its companion count.

  bool g_partModeScoreCaching = false;  ///< Trial positions keep their feature costs between scorings.
};

}  // namespace pondra
