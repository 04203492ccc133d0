#pragma once

#include "com/overposter_state.h"

namespace pondra {

/// Makes the engine's class for one of the host's: its placement properties, its font and its box. Null, with nothing
/// made, when the class lacks placement properties of a known feature type or a text symbol that can draw, or when a
/// size of its background box is not finite on this map. Null also, with only its placement properties made, when its
/// text size is beyond any label's or a measure of its text that it reads (size, width, spacing, leading, halo) is not
/// finite.
PondraEngine::LabelClass* ConvertLabelClass(OverposterState& state, HostLabelClass* hostClass);

}  // namespace pondra
