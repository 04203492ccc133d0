#pragma once

#include <vector>

#include "layout/results/core_label.h"

namespace pondra {

/// What the layout has made of one character of a core label.
struct CharacterRole {
  bool hidden = false;      ///< A separator that a break has removed.
  bool startsLine = false;  ///< The chosen position breaks the text before it. Not known for street labels.
};

/// Gives a registered label its placed text and one box for each character, in raster units: at its chosen position,
/// or in one straight run at its feature. Returns one role for each character.
std::vector<CharacterRole> LayOutCoreLabel(CoreLabel& label);

}  // namespace pondra
