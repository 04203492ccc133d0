#pragma once

#include "positions/filter/filter_chain.h"

namespace pondra {

/// Filter step: rejects the positions that touch a barrier. A copy of the label's own feature is none. Sets
/// `g_edgeSamples` to the quality's base number when there is a barrier near.
void EvaluateLabelNeighbours(Eng& eng, int ilab, FilterMode mode);

}  // namespace pondra
