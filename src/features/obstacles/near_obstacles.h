#pragma once

#include <cstdint>
#include <span>

#include "geometry/envelope.h"

// The obstacles that one label may meet at its trial positions. Each collector replaces the neighbour list and returns
// it: active features other than the label's own, in the order of their numbers; none for a label without positions.
// The obstacle groups must be built. A collector may lay the label out, as `LabelPositionsExtent` does.

namespace pondra {

class Eng;

/// Feature numbers in the group list. The view is good until that list is written again.
using NearFeatures = std::span<const int32_t>;

/// What the last collector found.
NearFeatures NeighbourList(const Eng& eng);

/// The barriers. Leaves the outline of some point's symbol in the engine's `LabelOutline`.
NearFeatures CollectGroup1Neighbours(Eng& eng, int ilab);

/// The point obstacles whose symbol, with its buffer and the label's offset, can reach the label. The label of a point
/// does not mind those that stand on the very same spot.
NearFeatures CollectPointObstaclesNearPosition(Eng& eng, int ilab);

/// What `CollectPointObstaclesInBox` looks for, by the priority of an obstacle's first label.
enum class PointObstacleSearch {
  NoMoreImportant = 1,  ///< The given priority or a larger number, but never 1. Sets the box to the label's extent.
  SamePriority = 2,     ///< The given priority only, in the box as given.
};

/// The point obstacles whose symbol reaches into `box`, except those on the first vertex of the label's feature.
NearFeatures CollectPointObstaclesInBox(Eng& eng, PointObstacleSearch search, int ilab, int32_t priority,
                                        Envelope& box);

struct NearAreaPointObstacles {
  NearFeatures features;
  double reach = 0.0;      ///< The label's largest offset.
  double ownBuffer = 0.0;  ///< The buffer of the label's feature; 0 when that is suppressed.
  bool sameBuffer = true;  ///< Every one of `features` has that buffer too.
};

/// The area-point obstacles within the label's offset and their own buffer, except those that hold its feature.
NearAreaPointObstacles CollectAreaPointObstaclesNear(Eng& eng, int ilab);

}  // namespace pondra
