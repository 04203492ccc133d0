/*
 * Both routines throw std::logic_error carrying their own name, so the bool retry never yields a
 * result.
 */
#include "positions/street/generate/abbreviated_positions.h"

#include "pending/pending.h"

namespace pondra {

void AddAbbreviatedStreetPositions(Eng&, int, const TrialPosition&) { Pending("AddAbbreviatedStreetPositions"); }

bool RetryStreetPositionsAbbreviated(Eng&, int) { Pending("RetryStreetPositionsAbbreviated"); }

}  // namespace pondra
