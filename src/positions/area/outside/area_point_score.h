#pragma once

#include "positions/common/label_generation.h"

namespace pondra {

class Eng;

/// Replaces the label's positions, which the caller has cleared, by a grid of them over and round its area that stand
/// clear of the area and pass the test of `level`, scored by their cost on the area's local grid. For a last attempt.
void ReevaluateAreaPointLabelPositions(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded);

/// Appends those positions of area `iftr`'s grid, each with its `ARastScore`. With `Untested` every one stays.
void RegenerateAreaPointGrid(Eng& eng, int ilab, int iftr, ReevaluationLevel level);

/// Sets the `geomScore` of the positions that `GenerateAreaPointPositionsAtCentre` has made: their area cost per cell
/// of the label, up to 100 (50 for a callout); a callout made at a step of a stepped regeneration scores 51 to 100 by
/// the step. A leader that would cross its own label adds 500.
void ScoreAreaPointPositions(Eng& eng, int ilab);

}  // namespace pondra
