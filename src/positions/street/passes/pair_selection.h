#pragma once

#include "positions/common/best_position.h"

// The selectors for labels that are laid along a street. `best` is the label's position so far, or 0 for none; the
// result is the one to choose.

namespace pondra {

[[nodiscard]] int SelectBestPositionByRank(Eng& eng, int ilab, int best);

/// May also shift the parts of the positions that it examines.
[[nodiscard]] int SelectBestPositionWithPartShift(Eng& eng, StopMode stopMode, int pass, int ilab, int best);

}  // namespace pondra
