#pragma once

#include "text/measure/box_extents.h"

// The trial positions of a point's label. Each generator appends to the label's list, whose length `counter` follows,
// and ends with `RecordLabelHasPositions`. The label's work record must be loaded.

namespace pondra {

class Eng;

/// Runs the generator that the label's alignment code asks for. While that yields nothing, tries the next fitting
/// strategy, and leaves the label measured with the last one.
void GeneratePointLabelPositions(Eng& eng, int ilab, int iftr, int& counter, bool& recorded,
                                 OutlineCase mode = OutlineCase::CharacterBoxes);

/// Centred on the point, and on a grid around it as far as the label may shift.
void GenerateShiftGridPointPositions(Eng& eng, int ilab, int iftr, int& counter, bool& recorded);

/// All round the symbol, the preferred zones first. `mode` sizes a label that stands at its own angle.
void GenerateZonedPointPositions(Eng& eng, int ilab, int iftr, int& counter, bool& recorded, OutlineCase mode);

/// At the one place that the class fixes, and to either side of it when the label may shift.
void GenerateAnchoredPointPositions(Eng& eng, int ilab, int iftr, int& counter, bool& recorded);

}  // namespace pondra
