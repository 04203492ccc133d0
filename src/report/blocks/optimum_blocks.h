#pragma once

#include "raster/cost/position_cost.h"

// The blocks of the run report that judge the chosen positions. They leave texts, rasters and the current label as they
// find them.

namespace pondra {

/// What the labels cover, and how many of them overlap or have shrunk. Keeps the totals in the run statistics.
void ReportOptimumScores(Eng& eng);

/// How the labels are spread over grids of 1, 4 and 16 sections, and the share of the labels that are placed.
void ReportOptimumProbability(Eng& eng);

/// The cost of a label's chosen position, as if neither the label nor its feature were there.
PositionCost CostOfChosenPosition(Eng& eng, int ilab, int variant = c_plainFootprint);

}  // namespace pondra
