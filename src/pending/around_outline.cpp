/*
 * Neither routine adds a position, and the caller's bool keeps its value.
 */
#include "positions/area/outside/around_outline.h"

namespace pondra {

void GenerateAreaPointTrialPositions(Eng&, int, AreaPointMethod, bool&) {}

void GenerateAreaPointPositionsAtCentre(Eng&, int, int) {}

}  // namespace pondra
