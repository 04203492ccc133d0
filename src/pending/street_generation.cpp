/*
 * Generation returns quietly with the bool untouched, whereas adding a default position throws.
 */
#include "positions/street/generate/street_generation.h"

#include "pending/pending.h"

namespace pondra {

void GenerateStreetLabelPositions(Eng&, int, bool&) {}
void AddDefaultStreetPosition(Eng&, int) { Pending("AddDefaultStreetPosition"); }

}  // namespace pondra
