#pragma once

#include "text/measure/box_extents.h"

// The trial positions of a point's label. Each generator appends to the label's list and ends with
// `RecordLabelHasPositions`. The label's work record must be loaded.

namespace pondra {

class Eng;

/// Runs the generator that the label's alignment code asks for. While the list stays empty, tries the next fitting
/// strategy, and leaves the label measured with the last one.
void GeneratePointLabelPositions(Eng& eng, int ilab, OutlineCase mode, bool& recorded);

/// Centred on the point, and on a grid around it as far as the label may shift.
void GenerateShiftGridPointPositions(Eng& eng, int ilab, bool& recorded);

/// All round the symbol, the preferred zones first. `mode` sizes a label that stands at its own angle.
void GenerateZonedPointPositions(Eng& eng, int ilab, OutlineCase mode, bool& recorded);

/// At the one place that the class fixes, and to either side of it when the label may shift.
void GenerateAnchoredPointPositions(Eng& eng, int ilab, bool& recorded);

}  // namespace pondra
