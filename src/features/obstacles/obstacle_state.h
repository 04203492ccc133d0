#pragma once

#include <array>
#include <cstdint>

namespace pondra {

/// Where the features of one grid cell or slice stand in a sorted feature list. `first` is 0 for none.
struct FeatureCellRange {
  int32_t first = 0;
  int32_t last = 0;
};

/// The features that labels must keep clear of. The groups lie one behind the other in `m_ftrNeighbours`, in the order
/// of their counts here.
struct ObstacleGroups {
  int32_t m_numBarriers = 0;
  int32_t m_numPointObstacles = 0;
  int32_t m_numAreaPointObstacles = 0;
  int32_t m_numRefilterFtrs = 0;
  int32_t m_numNearFtrs = 0;  ///< The features near the label that was asked about last.

  double largestPointSymbol = 0.0;  ///< The widest symbol among the point obstacles.

  /// By cell of the coarse grid (0: the features that span cells), or by slice for the point obstacles.
  std::array<FeatureCellRange, 101> m_ftrCellTable{};

  bool m_featuresCoincide = false;  ///< The answer of `FeatureCoincidenceTest`.
};

}  // namespace pondra
