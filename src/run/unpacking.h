#pragma once

#include "engine/run/run_results.h"

namespace pondra {

class Eng;

/// Turns every label of the run into a result and appends it to its list.
UnpackCounts UnpackLabels(Eng& eng);

}  // namespace pondra
