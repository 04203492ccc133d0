/*
 * Throws from both routines; the clearance query therefore gives no distance, not even a zero.
 */
#include "positions/area/outside/area_point_filters.h"

#include "pending/pending.h"

namespace pondra {

void EvaluateNeighbourConflicts(Eng&, int, FilterMode) { Pending("EvaluateNeighbourConflicts"); }

double ClearanceToFeature(Eng&, int, int, int) { Pending("ClearanceToFeature"); }

}  // namespace pondra
