#pragma once

#include <cstdint>

#include "engine/store/placement_kind.h"

namespace pondra {

class Eng;

/// Finds, among all features of one kind, the range of those that may lie under a label beside its street, and under
/// one on it.
void FindKindLabelRange(Eng& eng, int ilab, PlacementKind kind);
void FindKindLabelRangeOrdered(Eng& eng, int ilab, PlacementKind kind);

/// Finds the range of the features of one kind that may lie under a label beside its street, and under one on it.
/// `numListed` is what `IndexFeaturesOfKindByCell` has just returned for the kind.
void FindKindLabelRangeInZone(Eng& eng, int ilab, PlacementKind kind, int32_t numListed);
void FindKindLabelRangeInZoneOrdered(Eng& eng, int ilab, PlacementKind kind, int32_t numListed);

}  // namespace pondra
