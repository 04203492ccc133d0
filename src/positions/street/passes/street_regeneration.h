#pragma once

#include "positions/common/label_generation.h"

namespace pondra {

class Eng;

/// Appends straight positions at even steps along the label's street, for a last attempt.
void RegenerateStreetLabelGrid(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded);

}  // namespace pondra
