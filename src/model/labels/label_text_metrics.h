#pragma once

#include "model/api/style.h"

namespace pondra {

class RawLabel;

/// The size of character `index`, counted from 0 from the label's first character, in the font that the label is set
/// in. The host's measures hold where the label has them; elsewhere the font's do, and a space is then as wide as makes
/// the gap between two words equal the word spacing.
PondraEngine::CharacterMetrics LabelCharMetrics(const RawLabel& label, int index);

}  // namespace pondra
