#pragma once

#include "text/measure/box_extents.h"

namespace pondra {

class Eng;

/// Appends the trial positions of a line's label, by the placement method of its class.
void GenerateLineLabelTrialPositions(Eng& eng, int ilab, OutlineCase mode, bool& recorded);

enum class HorizontalLineMethod : bool { OnLine, Shifted };

/// The same for horizontal text alone. The label's line must be in the working paths.
void GenerateLineMethod1Positions(Eng& eng, int ilab, OutlineCase mode, HorizontalLineMethod method, bool& recorded);

}  // namespace pondra
