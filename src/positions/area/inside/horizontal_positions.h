#pragma once

#include "positions/area/inside/interior_sweep.h"

namespace pondra {

/// Appends level positions all over area `iftr`, whose local grid must have been built. A label that is plainly too
/// large gets none, and the engine's `FitScale` says by how much it would have to shrink.
void GenerateAreaCntHorzPositions(Eng& eng, int ilab, int iftr, AreaOverrun overrun);

}  // namespace pondra
