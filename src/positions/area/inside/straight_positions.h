#pragma once

#include "positions/area/inside/interior_sweep.h"

namespace pondra {

/// Appends positions all over the label's area that follow its main direction. A label that is plainly too large gets
/// none, and the engine's `FitScale` says by how much it would have to shrink.
void GenerateAreaCntStrtPositions(Eng& eng, int ilab, AreaOverrun overrun);

/// The same at the class's fixed positions, which are taken on the area as it lies when turned lengthwise.
void GenerateFixedAreaCntStrtPositions(Eng& eng, int ilab, int iftr, OverrunStage overrun);

}  // namespace pondra
