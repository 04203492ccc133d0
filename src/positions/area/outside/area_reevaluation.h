#pragma once

#include "positions/common/label_generation.h"

namespace pondra {

class Eng;

/// Replaces the positions of an area's label, which the caller has cleared, by a grid of horizontal (or graticule)
/// positions over its area that touch the area and pass the test of `level`, banded by rank and area cost. For a last
/// attempt.
void ReevaluateAreaLabelPositions(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded);

/// Appends those positions of area `iftr`'s grid, each with its `ARastScore`: its cost on the local grid, raised for a
/// flush justification of a label that has a split point. With `Untested` every one stays.
void GenerateAreaReevaluationGrid(Eng& eng, int ilab, int iftr, ReevaluationLevel level);

}  // namespace pondra
