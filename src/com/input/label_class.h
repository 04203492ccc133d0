#pragma once

#include "com/overposter_state.h"

namespace pondra {

/// Makes the engine's class for one of the host's: its placement properties, its font and its box. Null, with nothing
/// made, when the class lacks placement properties of a known feature type or a text symbol that can draw, or when a
/// measure of its text (size, spacing, leading, halo) or of its background box is not finite on this map, or is beyond
/// any label's size.
PondraEngine::LabelClass* ConvertLabelClass(OverposterState& state, HostLabelClass* hostClass);

}  // namespace pondra
