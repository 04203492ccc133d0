/*
 * The candidate search throws std::logic_error for whatever kind and mode are given.
 */
#include "features/connection/connection_records.h"

#include "pending/pending.h"

namespace pondra {

void FindConnectionCandidates(Eng&, PlacementKind, ConnectionMode) { Pending("FindConnectionCandidates"); }

}  // namespace pondra
