#pragma once

#include "geometry/quad.h"

namespace pondra {

class Eng;

/// The rectangle round the label whose shape at position `ipos` is in the corner arrays.
Quad LabelFootprintCorners(Eng& eng, int ilab, int ipos);

}  // namespace pondra
