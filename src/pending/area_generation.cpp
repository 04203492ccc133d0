/*
 * Returns at once, leaving the engine and the caller's bool unchanged.
 */
#include "positions/area/inside/area_generation.h"

namespace pondra {

void GenerateAreaLabelTrialPositions(Eng&, int, OutlineCase, bool&) {}

}  // namespace pondra
