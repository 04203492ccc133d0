#pragma once

#include "text/measure/box_extents.h"

// A line's label may have one of its ends, instead of its middle, on its anchor.

namespace pondra {

class Eng;

/// Which way its middle lies from the anchor: +1 towards the line's last vertex, -1 towards the first, and 0 for a
/// label that is centred on its anchor or has none.
int LinePositionShiftSign(const Eng& eng, int ilab);

/// How far, along the line and with that sign: half the label's width with its margins, or half its height when it
/// stands across the line. Unless it is 0 this loads the label's work record, which leaves its block unscaled.
double GetLineLabelSideOffset(Eng& eng, int ilab, OutlineCase boxCase, int ipos);

}  // namespace pondra
