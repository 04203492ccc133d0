#pragma once

#include "positions/filter/filter_chain.h"

// The filter steps for a curved label inside an area. They leave any other label alone.

namespace pondra {

class Eng;

/// When the class prefers curved text, gives the horizontal positions rank 2 at least.
void RankCurvedAreaPositionsByZone(Eng& eng, int ilab, FilterMode mode);

/// Weighs two families of curved positions, whose `psnId` begins with 1 and with 2, against each other. One of the
/// second is rejected unless its text is larger by enough to make up for lying nearer the outline; while any is left,
/// those of the first are ranked by how much smaller they are. Releases the prepared areas.
void RankCurvedAreaPositionsByFit(Eng& eng, int ilab, FilterMode mode);

}  // namespace pondra
