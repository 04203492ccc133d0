#pragma once

#include "positions/common/label_generation.h"

namespace pondra {

class Eng;

/// Appends a grid of horizontal positions over the label's area, for a last attempt.
void ReevaluateAreaLabelPositions(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded);

}  // namespace pondra
