#pragma once

#include <memory>

#include "positions/common/position_generator.h"
#include "text/measure/box_extents.h"

namespace pondra {

/// The generator for the placement code of a label, whose class must have area properties. A code that needs none gets
/// one that makes nothing. `boxCase` is for labels along the boundary.
std::unique_ptr<TrialPositionGeneration> CreateTrialPositionGenerator(Eng& eng, RawLabel& label, OutlineCase boxCase,
                                                                      const FittingState& options);

}  // namespace pondra
