#pragma once

#include "text/measure/box_extents.h"

namespace pondra {

class Eng;

/// Appends the trial positions of a line's label, by the placement method of its class. The label's work record must be
/// loaded. A contour's label gets none: the final stage places those.
void GenerateLineLabelTrialPositions(Eng& eng, int ilab, OutlineCase mode, bool& recorded);

}  // namespace pondra
