#pragma once

#include "text/measure/box_extents.h"

// Labels that are bent along the outline of their area, on its inner side. Their stretch of the outline must be in
// working path slot 1. `boxCase` is the margin with which a position is turned about its reference point.

namespace pondra {

class Eng;

/// Generates, and takes the label through its fitting strategies until it has a position. Ranks the positions.
void RunAreaBoundaryGeneration(Eng& eng, int ilab, OutlineCase boxCase, bool& recorded);

/// Appends the positions of the label as it is now, from the middle of the stretch outwards. None when its split text
/// is wider than the stretch is long. The label's first position is kept even when it fails, at the worst rank.
void GenerateBoundaryPositions(Eng& eng, int ilab, OutlineCase boxCase);

}  // namespace pondra
