#pragma once

#include <vector>

#include "model/features/feature_table.h"

namespace pondra {

/// Cuts the host's area to the map and makes a feature of each piece that gets the label or is an obstacle. The engine
/// owns the features and their copies of the label; they are in no table yet.
std::vector<AreaFeature*> MakeAreaPieces(Eng& eng, const AreaFeatureImpl& area, LabelledPieces labelled);

}  // namespace pondra
