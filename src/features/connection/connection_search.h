#pragma once

#include <cstdint>

#include "engine/store/placement_kind.h"
#include "features/connection/connection_records.h"

// Finds where lines meet. Both routines overwrite the group codes, the index list and the cell table, so the obstacle
// groups must be built again afterwards.

namespace pondra {

class Eng;

/// Lists the active features of one kind by cell of the coarse grid, and returns their number. For `AllVertices` plain
/// lines are listed too. A line that the map's border has clipped to a single vertex meets nothing, and is left out.
int32_t SelectConnectionFeatures(Eng& eng, PlacementKind kind, ConnectionMode mode);

/// Replaces the connection records by those of these features: one wherever two of them meet within 0.01, and one where
/// a ring closes.
void FindConnectionCandidates(Eng& eng, PlacementKind kind, ConnectionMode mode);

}  // namespace pondra
