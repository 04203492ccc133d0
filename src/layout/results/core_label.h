#pragma once

#include <memory>

#include "model/results/placed_label.h"

namespace pondra {

/// A placed label while it is built from the state of the run.
using CoreLabel = PlacedLabel;

/// The result of a label of the run, in map units: at its chosen position, or laid out at its feature when it has none.
/// Its result status tells into which list it goes; an excluded label has no characters, and one whose characters at
/// its chosen position are not finite comes back unplaced. The engine must still be in raster units, and `toMap` leads
/// back from them.
std::unique_ptr<CoreLabel> BuildCoreLabels(const RawLabel& source, const MapTransform& toMap);

}  // namespace pondra
