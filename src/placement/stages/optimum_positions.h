#pragma once

#include "engine/labels/priority_buckets.h"
#include "engine/run/change_tracking.h"

namespace pondra {

class Eng;

/// The step that chooses a position for every active label and writes it into the label raster, the most important
/// first. Background labels are placed among themselves beforehand, and only they can be deleted here.
void GET_OPTIMUM_POSITIONS(Eng& eng);

/// Opens the pass after the one in `slot`, with no position change counted, and returns its slot.
[[nodiscard]] int StartOptimumPass(Eng& eng, PassTracking tracking, int slot);

/// Closes the pass in `slot`. Returns whether further passes are needless, as this one has moved no label.
bool FinishPassChangeTracking(Eng& eng, int slot, PassTracking tracking);

}  // namespace pondra
