#pragma once

#include "geometry/path/coord_arrays.h"
#include "geometry/quad.h"

namespace pondra {

class Eng;
class LineCandidate;

/// Whether a character of an address range touches another line with the symbol of its own, to which a reader might
/// take it to belong. False for any other type of label. Lays the candidate out if need be.
bool LabelCrossesSameSymbolLine(Eng& eng, int ilab, LineCandidate& candidate);

/// Whether a box overlaps the band of `halfWidth` on either side of any segment of the line.
bool QuadTouchesStroke(const Quad& quad, CoordArrays line, double halfWidth);

}  // namespace pondra
