#pragma once

#include "positions/filter/filter_chain.h"

namespace pondra {

class Eng;

/// Ranks the positions of the labels near feature `iftr`, whose label is `ilab`, again. One that is left without a
/// valid position is deleted.
void RefilterNeighbourLabels(Eng& eng, int iftr, int ilab, FilterMode mode);

}  // namespace pondra
