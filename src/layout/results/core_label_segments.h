#pragma once

#include <span>

#include "layout/results/core_label_text.h"

namespace pondra {

/// Works out from a label's character boxes how a host must draw it: its lines, words and drawing segments, whether it
/// is straight, justified or irregular, its angle and its bounds. Spacings that differ from the class's go into an own
/// font. There must be a box and a role for each character.
void BuildCoreLabelSegments(CoreLabel& label, std::span<const CharacterRole> roles);

}  // namespace pondra
