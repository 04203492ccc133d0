#pragma once

#include "engine/store/feature_queries.h"

namespace pondra {

class Eng;

/// Whether the working paths hold the label's street already.
enum class StreetPath : bool { Extracted, ToBeExtracted };

/// Set one value of `g_lineEndRoom`, for text on the street and for text beside it. `end` is that of the working path.
/// They may take the street out of the feature raster, and do not put it back.
void MeasureLineEndRoom(Eng& eng, int ilab, FeatureEnd end, StreetPath path);
void MeasureLineEndRoomBeside(Eng& eng, int ilab, FeatureEnd end, StreetPath path);

/// Sets both values of `g_junctionRoom`.
void MeasureJunctionRoom(Eng& eng, int ilab);

}  // namespace pondra
