#pragma once

#include "com/overposter_state.h"

namespace pondra {

/// Makes a label from a record's text: cleaned, in its class's case, and measured by the host when it is formatted,
/// that is, has tags or a complex script. Null when the class was not converted, nothing of the text is left, or the
/// host cannot measure it.
///
/// A text changes its whole class. One with line breaks gives it stacking rules; a formatted one takes away its
/// abbreviation, with a baseline tag also its separators, and with a size tag its reduction and compression.
PondraEngine::RawLabel* SetupLabelText(OverposterState& state, LabelTextRecord& record,
                                       HostPlacementProperties* hostProperties, double angle);

}  // namespace pondra
