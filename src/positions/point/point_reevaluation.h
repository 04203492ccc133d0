#pragma once

#include "positions/common/label_generation.h"

namespace pondra {

/// Makes the positions of a point's label once more for a last attempt: all round the symbol, right against it, at the
/// label's own angle and without a score. Keeps those that lie on the map as `level` asks.
void ReevaluatePointLabelPositions(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded);

}  // namespace pondra
