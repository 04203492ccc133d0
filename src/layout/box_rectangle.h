#pragma once

#include "geometry/envelope.h"
#include "geometry/quad.h"

// The layout gives a label's box the widest of its four margins on every side. These routines work out the rectangle
// that has each margin on its own side, from the outline at position `ipos` that is in the corner arrays. They leave
// the arrays as they are. The label's class must have box properties.

namespace pondra {

class Eng;

/// For a horizontal position. The margins shrink with the text.
Envelope BuildHorzBoxRect(Eng& eng, int ilab, int ipos);

/// For a position at any angle, counter-clockwise from the start of the base. The margins have their full size.
Quad RebuildAngledBoxRect(Eng& eng, int ilab, int ipos);

/// The rectangle round a label, on which its leader starts: its box, less the buffer at the top, or the oriented bounds
/// of its cells. It serves for any label.
Quad LabelFootprintCorners(Eng& eng, int ilab, int ipos);

}  // namespace pondra
