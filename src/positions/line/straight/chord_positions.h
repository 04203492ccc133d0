#pragma once

#include "positions/line/straight/chord_balance.h"
#include "text/measure/box_extents.h"

// Straight text that lies on a chord of its line, or stands across it: placement methods 2 and 5.

namespace pondra {

class Eng;

/// Appends the label's positions. Its line must be working path 1, and its work record loaded. `sideChoice` is the one
/// side that a label across and beside its line must take, or 0.
void GenerateLineMethod2Positions(Eng& eng, int ilab, OutlineCase mode, int sideChoice, ChordMethod method,
                                  bool& recorded);

}  // namespace pondra
