#pragma once

#include "model/features/point_symbol_outline.h"
#include "positions/point/side_placement.h"

namespace pondra {

/// Sets the `cnt` of a candidate to position `number`, 1 to 96, around the symbol that is in the engine's
/// `LabelOutline`. The label hugs that outline, in a frame that is turned with its text. It stands on a ray from the
/// point instead when its offset is not measured from the symbol, when it follows the graticule, and when the symbol
/// has no shape, or is turned and neither a circle nor a box. A turned box must be reduced to its `FindExtremePoints`.
void PointPositionAtIndex(Eng& eng, const PointCandidate& candidate, const SymbolPose& symbol, int number);

}  // namespace pondra
