/*
 * Throws std::logic_error before the bool passed by reference is written.
 */
#include "positions/street/generate/beside_line.h"

#include "pending/pending.h"

namespace pondra {

void GenerateStreetPositionsBeside(Eng&, int, bool&) { Pending("GenerateStreetPositionsBeside"); }

}  // namespace pondra
