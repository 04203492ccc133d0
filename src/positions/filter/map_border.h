#pragma once

#include "positions/filter/filter_chain.h"

namespace pondra {

/// Filter step: when the map's border is a barrier, positions that cross it get rank 6, or 7 for a strict one. Labels
/// of shared boundaries are exempt.
void MarkPositionsBeyondMapBounds(Eng& eng, int ilab, FilterMode mode);

/// Gives the worst rank to every position that is not wholly inside the map, and makes `TopRankPositionCount` the
/// number of the others. When there are none, it counts those that at least reach into the map, rejected as they are.
void RejectPositionsOutsideMap(Eng& eng, int ilab);

}  // namespace pondra
