#pragma once

#include <cstdint>

#include "text/measure/box_extents.h"

// Straight text that runs beside a chord of its line, clear of the bends there: placement method 8.

namespace pondra {

class Eng;

/// Appends the label's positions; one is enough, and they are recorded even when there is none. Its line must be
/// working path 1, and its work record loaded. `sideChoice` is the one side that it must take, or 0.
void GenerateLineMethod8Positions(Eng& eng, int ilab, OutlineCase mode, int sideChoice, bool& recorded);

/// How far the label's line, about the engine's chord, lies on both sides of the parallel at `offset` to the left of
/// that chord: 5 for each text height on the side where it reaches less far. 0 for a chord without length.
int32_t ScoreChordStraddle(const Eng& eng, int ilab, double offset);

}  // namespace pondra
