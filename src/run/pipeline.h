#pragma once

#include "engine/run/run_state.h"

namespace pondra {

/// The run: takes the host's features into raster units, runs the stages in their order, fills the two result lists
/// and takes everything back into map units, however it ends. A stop ends it quietly; any other exception is logged and
/// passed on.
void PlaceLabels(Eng& eng);

/// Begins a run and leaves it standing after process `last`, or after loading for None, so that its state can be
/// examined. The map must have an area and features. The engine stays in raster units: Reset it before another run.
void RunThroughProcess(Eng& eng, ProcessNumber last);

}  // namespace pondra
