/*
 * Throws whether or not the optional kind is set, so no score is invalidated.
 */
#include "raster/features/cached_scores.h"

#include "pending/pending.h"

namespace pondra {

void InvalidateScoresNearFeature(Eng&, int, std::optional<PlacementKind>) { Pending("InvalidateScoresNearFeature"); }

}  // namespace pondra
