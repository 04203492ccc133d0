#pragma once

#include "positions/filter/filter_chain.h"

namespace pondra {

class Eng;

/// Ranks the positions of a point's label against the map's border, its neighbours and its own limits.
void RunPointPositionFilters(Eng& eng, int ilab, FilterMode mode);

/// The filter chain of a point's label. Where allowed, the first filtering of a label that has a range of
/// offsets for it replaces the positions by those at the alternative offset, if there are any.
void FilterPointLabelPositions(Eng& eng, int ilab, FilterMode mode, PointRegeneration regeneration);

}  // namespace pondra
