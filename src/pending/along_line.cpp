/*
 * Either call ends in std::logic_error before touching the engine or the bool passed by reference.
 */
#include "positions/street/generate/along_line.h"

#include "pending/pending.h"

namespace pondra {

void StoreLineEndJunctions(Eng&, int) { Pending("StoreLineEndJunctions"); }

void GenerateStreetPositionsAlong(Eng&, int, bool&) { Pending("GenerateStreetPositionsAlong"); }

}  // namespace pondra
