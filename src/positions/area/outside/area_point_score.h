#pragma once

#include "positions/common/label_generation.h"

namespace pondra {

class Eng;

/// Appends a grid of positions around an area that is labelled like a point, for a last attempt.
void ReevaluateAreaPointLabelPositions(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded);

/// Sets the `geomScore` of the positions that `GenerateAreaPointPositionsAtCentre` has made.
void ScoreAreaPointPositions(Eng& eng, int ilab);

}  // namespace pondra
