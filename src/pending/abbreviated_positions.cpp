#include "positions/street/generate/abbreviated_positions.h"

#include "pending/pending.h"

namespace pondra {

bool RetryStreetPositionsAbbreviated(Eng&, int) { Pending("RetryStreetPositionsAbbreviated"); }

}  // namespace pondra
