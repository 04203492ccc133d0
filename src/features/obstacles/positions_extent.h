#pragma once

#include "geometry/envelope.h"

namespace pondra {

class Eng;

/// Which of a label's trial positions `LabelPositionsExtent` looks at.
enum class ExtentMode {
  Extremes = 1,  ///< Of unturned text, only the outermost ones.
  AllPositions = 3,
};

/// The rectangle that a label covers at its trial positions; all 0 when it has none. For curved text with many
/// positions it is a generous estimate. Unless the label's `TrlPsnsBnds` gives the answer, this may lay the label out,
/// which changes the current label, the corner arrays and the search box, and it leaves the shape cache closed.
Envelope LabelPositionsExtent(Eng& eng, int ilab, ExtentMode mode = ExtentMode::AllPositions);

}  // namespace pondra
