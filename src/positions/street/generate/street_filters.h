#pragma once

#include <cstdint>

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

/// Filter steps for curved positions, each with its switch of the quality: the worst rank for a position whose text
/// cannot be laid, or whose characters run into each other; and a rank by how far the text bends as a whole, the worst
/// for a part that turns by more than a right angle. Straight positions are left alone.
void RankCurvedPositionsByFit(Eng& eng, int ilab, FilterMode mode);
void RankCurvedPositionsByBend(Eng& eng, int ilab, FilterMode mode);

/// The rank of a curved position whose whole text bends by `bend` degrees: 0 for a gentle bend, 3 to 7 for sharper
/// ones.
int8_t CurvedBendRank(double bend);

}  // namespace pondra
