#pragma once

#include "positions/filter/filter_chain.h"

namespace pondra {

class Eng;

enum class StreetChain {
  Lenient,  ///< Without the map's border, the barriers and the point symbols.
  Full,
};

/// The filter chain of a label that is laid along its street.
void FilterStreetLabelPositions(Eng& eng, int ilab, StreetChain chain, FilterMode mode);

/// That of a street's further label, which is not.
void FilterStreetLabelPositionsPlain(Eng& eng, int ilab, FilterMode mode);

}  // namespace pondra
