#pragma once

#include "positions/filter/filter_chain.h"

// Filter steps that keep a label away from features with which it could be confused.

namespace pondra {

/// Ranks each position by its clearance from the symbols of other points: 1 to 3 when it is only nearer than the
/// label's offset allows, 4 and 5 within a symbol's buffer, and rejected within that of a more important point.
void RankPositionsAgainstNearbyFeatures(Eng& eng, int ilab, FilterMode mode);

/// The same for the vertices of other areas that are labelled like points. Positions with a leader are exempt.
void RankPositionsAgainstAreaPointObstacles(Eng& eng, int ilab, FilterMode mode);

}  // namespace pondra
