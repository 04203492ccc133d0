#pragma once

// The run's budget of trial positions, which the memory leaves once the rasters have been sized and drawn. The labels
// share it out as they take their positions (engine/run/position_budget.h).

namespace pondra {

class Eng;

/// Sets the budget to what the memory leaves beside features, labels and rasters, or to the registry's value.
/// Throws std::bad_alloc when that is less than one position for each active label.
void CalcMaxNumTrialPositions(Eng& eng);

}  // namespace pondra
