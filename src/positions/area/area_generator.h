#pragma once

#include <memory>

#include "model/api/placement_properties.h"
#include "positions/common/position_generator.h"
#include "text/measure/box_extents.h"

namespace pondra {

/// The way of generating that a placement code stands for.
enum class AreaMethod { None, Horizontal, Straight, Curved, Boundary, Outside, CurvedOutside };
AreaMethod AreaMethodOf(PondraEngine::AreaPlacementCode code);

/// The generator for the placement code of a label, whose class must have area properties. A code that needs none gets
/// one that makes nothing. `boxCase` is for labels along the boundary.
std::unique_ptr<TrialPositionGeneration> CreateTrialPositionGenerator(Eng& eng, RawLabel& label, OutlineCase boxCase,
                                                                      const FittingState& options);

}  // namespace pondra
