#pragma once

#include <cstdint>
#include <vector>

#include "geometry/envelope.h"
#include "raster/cost/known_quad_sums.h"
#include "support/held_apart.h"

namespace pondra {

/// The extent of a street label's trial positions as it was worked out, and the diagonal of the label block that this
/// left current (see `StreetExtentsRemembered`).
struct RememberedStreetExtent {
  Envelope positions;
  double blockDiagonal = 0.0;
  bool known = false;
};

/// The counts of cells outside the window kept of the quadrilaterals scored; see outside_band_cells.h.
struct OutsideBandCells;

/// The sums of the footprint that was scored last, and the weights they are combined with.
struct ScoreState {
  ScoreState();
  ScoreState(const ScoreState&);
  ScoreState(ScoreState&&);
  ScoreState& operator=(const ScoreState&);
  ScoreState& operator=(ScoreState&&);
  ~ScoreState();

  int32_t g_overlapScore = 0;  ///< The sum over the feature raster.
  int32_t g_overlapCount = 0;  ///< The sum over the label raster: a sum of weights, not a number of cells.

  int32_t g_overlapWeight = 10;          ///< How much worse it is to cover a label than a feature.
  int32_t m_calloutOverlapWeight = 100;  ///< While it is 0, a leader may cross other labels at no cost.

  int32_t g_rasterScore = 0;    ///< The sum over an area's local grid.
  int32_t g_rasterBlocked = 0;  ///< The cells outside the area in search mode `c_areaSearchInside`; in
                                ///< `c_areaSearchOutside`, 1 once a marked one is met.

  bool g_partModeScoreCaching = false;  ///< Trial positions keep their feature costs between scorings.

  /// While set, by label number; see `StreetExtentsRemembered`.
  bool rememberStreetExtents = false;
  std::vector<RememberedStreetExtent> streetExtents;
  /// The features whose labels are not kept there, while `StreetExtentsUnsettled` lives: two, and those from
  /// `unsettledFrom` on. 0 for none.
  int32_t unsettledFeatures[2] = {0, 0};
  int32_t unsettledFrom = 0;

  bool countingCells = false;  ///< See `StartOverlapCount`.
  int32_t m_numFreeCells = 0;
  int32_t m_numCoveredCells = 0;

  HeldApart<OutsideBandCells> outsideBandCells;  ///< Of the quadrilaterals scored in this stage.
  KnownQuadSums knownQuadSums;

  /// The label and position whose plain footprint the corner arrays hold while `g_expandedFootprint` is set.
  int32_t plainLabel = 0;
  int32_t plainPosition = 0;
};

}  // namespace pondra
