/*
 * The search throws std::logic_error instead of returning an index or sentinel.
 */
#include "positions/street/passes/bend_bands.h"

#include "pending/pending.h"

namespace pondra {

int SearchStreetPositionAlongLine(Eng&, int) { Pending("SearchStreetPositionAlongLine"); }

}  // namespace pondra
