#pragma once

#include "text/measure/box_extents.h"

namespace pondra {

class Eng;

/// Appends the trial positions of an area's label, by its placement code. `mode` is for labels along the boundary.
void GenerateAreaLabelTrialPositions(Eng& eng, int ilab, OutlineCase mode, bool& recorded);

}  // namespace pondra
