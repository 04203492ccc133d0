#pragma once

#include "placement/stages/label_moves.h"

// The passes that move labels among the positions that they have, once others have gone or changed.

namespace pondra {

struct Repositioning {
  MoveCondition mode = MoveCondition::Always;
  int counter = 0;  ///< Above 1, only the labels near the changes of `slot` and of the slot before it are looked at.
  int pass = 0;     ///< The pass number for the selectors.
  int slot = 0;     ///< Where the pass's changes are tracked; 0 for nowhere.
};

/// Visits the foreground labels by importance, as a pass of the optimisation does.
void RepositionLabelsPass(Eng& eng, const Repositioning& request);

/// Gives the street labels that were held back a place somewhere along their lines, or deletes them.
void SearchUnrepeatedStreetLabels(Eng& eng);

}  // namespace pondra
