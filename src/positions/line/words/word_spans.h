#pragma once

#include <optional>

namespace pondra {

class Eng;

/// The gap that counts between the laid words of a position; nothing for a split that defines none.
std::optional<double> GetPartSeparation(Eng& eng, int ilab, int ipos);

/// The side of its street on which a position's text stands: 1 when its `off` is positive, else 2.
int GetPositionOffsetSide(const Eng& eng, int ilab, int ipos);

}  // namespace pondra
