#pragma once

#include <cstdint>

#include "engine/store/placement_kind.h"

namespace pondra {

class Eng;

/// Lists the features of one kind in `m_ftrIndexList`, sorted by the grid cell that holds each, and returns their
/// number.
int32_t IndexFeaturesOfKindByCell(Eng& eng, PlacementKind kind);

}  // namespace pondra
