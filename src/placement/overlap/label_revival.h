#pragma once

#include "engine/store/placement_kind.h"
#include "raster/features/feature_raster.h"

namespace pondra {

class Eng;

/// Looks for a position of rank `maxRank` or better at which a label of this kind that an overlap has deleted, and its
/// partner, are clear of other labels now, and places them there. Returns whether there was one. A feature that went
/// with the label comes back too, unless that harms its neighbours: then the label is deleted again. A street label
/// that is linked to another is left as it is. The label's features are taken out of the feature raster through
/// `featuresOut` for the search, and stay out after it only when no position was found.
bool RetryOverlapDeletedLabel(Eng& eng, int ilab, PlacementKind kind, int maxRank, FeatureRasterOutHold& featuresOut);

}  // namespace pondra
