#pragma once

#include "positions/filter/filter_chain.h"

namespace pondra {

class Eng;

/// The filter chain of an area's label.
void FilterAreaLabelPositions(Eng& eng, int ilab, FilterMode mode);

}  // namespace pondra
