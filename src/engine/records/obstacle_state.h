#pragma once

#include <array>
#include <cstdint>

#include "geometry/index/envelope_index.h"

namespace pondra {

/// Where the features of one grid cell or slice stand in a sorted feature list. `first` is 0 for none.
struct FeatureCellRange {
  /// Positions must come in ascending order.
  void Include(int32_t position) {
    if (first == 0) first = position;
    last = position;
  }

  int32_t first = 0;
  int32_t last = 0;
};

/// The features that labels must keep clear of. The groups lie one behind the other in `m_ftrNeighbours`, in the order
/// of their counts here.
struct ObstacleGroups {
  static constexpr int32_t c_maxUnslicedPoints = 10;

  /// The position in the list after which each group begins.
  int32_t PointObstacleBase() const { return m_numBarriers; }
  int32_t AreaPointObstacleBase() const { return PointObstacleBase() + m_numPointObstacles; }
  int32_t RefilterBase() const { return AreaPointObstacleBase() + m_numAreaPointObstacles; }
  int32_t NeighbourBase() const { return RefilterBase() + m_numRefilterFtrs; }

  /// Whether the point obstacles are sorted by their slice, which is their group code, and within it from the bottom.
  bool ArePointsSliced() const { return m_numPointObstacles > c_maxUnslicedPoints; }

  int32_t m_numBarriers = 0;
  int32_t m_numPointObstacles = 0;
  int32_t m_numAreaPointObstacles = 0;
  int32_t m_numRefilterFtrs = 0;
  int32_t m_numNearFtrs = 0;  ///< The features near the label that was asked about last.

  double largestPointSymbol = 0.0;  ///< The widest symbol among the point obstacles.
  double largestPointBuffer = 0.0;  ///< The widest buffer among the point obstacles, when they are sliced.
  EnvelopeIndex barrierIndex;       ///< By their envelopes with their symbols.
  EnvelopeIndex areaPointIndex;     ///< By their envelopes with their buffers.

  /// By cell of the coarse grid (0: the features that span cells), or by slice for the point obstacles.
  std::array<FeatureCellRange, 101> m_ftrCellTable{};

  bool m_featuresCoincide = false;  ///< The answer of `FeatureCoincidenceTest`.
};

}  // namespace pondra
