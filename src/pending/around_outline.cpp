#include "positions/area/outside/around_outline.h"

namespace pondra {

void GenerateAreaPointTrialPositions(Eng&, int, AreaPointMethod, bool&) {}

}  // namespace pondra
