/*
 * Throws in whichever score mode, so no cost is returned.
 */
#include "raster/cost/position_cost.h"

#include "pending/pending.h"

namespace pondra {

int32_t RasterScoreTrialPosition(Eng&, int, int, ScoreMode) { Pending("RasterScoreTrialPosition"); }

}  // namespace pondra
