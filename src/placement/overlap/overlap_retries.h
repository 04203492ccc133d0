#pragma once

#include "engine/store/placement_kind.h"

// The passes that bring labels back after they were deleted for an overlap.

namespace pondra {

class Eng;

/// Tries the positions of rank `maxRank` or better of the labels of one kind, the most important label first. Counts
/// as one more pass when the kind has inactive labels.
void RetryOverlapDeletedLabelsOfKind(Eng& eng, PlacementKind kind, int maxRank, int& passCounter);

/// Moves each unlinked street label to its best position, and then abbreviates it level by level until it is clear.
void RetryOverlapDeletedStreetLabels(Eng& eng);

/// The same move for each label that may have a leader. One other such label may have to step aside for it.
void RetryBoxedOverlapDeletedLabels(Eng& eng);

}  // namespace pondra
