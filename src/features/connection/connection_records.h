#pragma once

#include "engine/store/placement_kind.h"

namespace pondra {

class Eng;

/// Where lines count as meeting.
enum class ConnectionMode { AllVertices = 0, EndsOnly = 1 };

/// Builds the connection records of the active features of one kind, and their index.
void FindConnectionCandidates(Eng& eng, PlacementKind kind, ConnectionMode mode);

}  // namespace pondra
