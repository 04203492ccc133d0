/*
 * Returns with the grid and the bool unchanged.
 */
#include "positions/street/passes/street_regeneration.h"

namespace pondra {

void RegenerateStreetLabelGrid(Eng&, int, ReevaluationLevel, bool&) {}

}  // namespace pondra
