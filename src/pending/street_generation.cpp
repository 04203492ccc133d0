#include "positions/street/generate/street_generation.h"

namespace pondra {

void GenerateStreetLabelPositions(Eng&, int, bool&) {}

}  // namespace pondra
