/*
 * Reevaluating at whatever level leaves the engine and the bool as they were.
 */
#include "positions/area/outside/area_reevaluation.h"

namespace pondra {

void ReevaluateAreaLabelPositions(Eng&, int, ReevaluationLevel, bool&) {}

}  // namespace pondra
