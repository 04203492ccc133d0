#pragma once

#include "text/fitting/strategies.h"

namespace pondra {

/// Appends at most one level position for each fixed position of the label's class, in the class's order, and in the
/// first form of the text that fits there. The local grid of area `iftr` must have been built.
void GenerateFixedAreaCntPositions(Eng& eng, int ilab, int iftr, OverrunStage overrun);

}  // namespace pondra
