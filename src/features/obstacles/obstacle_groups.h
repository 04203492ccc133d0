#pragma once

#include "geometry/envelope.h"

namespace pondra {

class Eng;

/// Which of a label's trial positions `LabelPositionsExtent` looks at.
enum class ExtentMode { Extremes = 1, AllPositions = 3 };

/// The rectangle that a label covers at its trial positions.
Envelope LabelPositionsExtent(Eng& eng, int ilab, ExtentMode mode);

}  // namespace pondra
