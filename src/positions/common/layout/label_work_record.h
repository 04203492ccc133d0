#pragma once

#include "positions/common/layout/work_record_state.h"
#include "text/measure/box_extents.h"

namespace pondra {

class Eng;

/// Makes a label the current one and fills the engine's work record and margins with its measures at the current width
/// and height percentages. A label laid along a street has its words measured instead. `ipos` is 0 for no position; it
/// matters only for street labels and for labels in part mode. The current-label block is left unscaled.
void LoadLabelWorkRecord(Eng& eng, int ilab, OutlineCase mode, int ipos = 0, int variant = c_plainFootprint);

/// How far from the left edge of its text block a line starts that is `slack` shorter than the block.
double JustifiedIndent(double slack, int justId);

}  // namespace pondra
