#pragma once

#include <functional>

#include "text/measure/box_extents.h"

// What the nine placement methods of line labels share: the retries with the fitting strategies, and the rules for the
// ends of the line. A label's line is working path 1.

namespace pondra {

class Eng;

/// Whether a pass may let the text run past the ends of its line, by the label's maximum overrun.
enum class LineOverrun : bool { Forbidden, Allowed };

/// That maximum, or 0.
double OverrunAllowance(const Eng& eng, int ilab, LineOverrun overrun);

/// How many positions a method wants before it leaves the label as it is.
enum class WantedPositions { One = 1, Two = 2 };

/// Appends the candidates of the label in its present form.
using LinePass = std::function<void(LineOverrun)>;

/// Runs `pass`, and again after each step of the label's fitting strategies, until the label has the wanted positions.
/// Only then does it record them and answer true. The positions of earlier passes stay.
bool GenerateLinePositions(Eng& eng, int ilab, WantedPositions wanted, bool& recorded, const LinePass& pass);

/// Text that bends with the graticule leaves a parallel in working path 1. Puts the line of such a label back.
void RestoreLineAfterGraticule(Eng& eng, int ilab);

/// How far the place at `percent` of the line, and `offset` further, lies before its start (negative) or behind its
/// end. A thousandth of the length at either end is free.
double PastLineEndAmount(const Eng& eng, double percent, double offset);

/// Whether the text, centred at `percent`, is too long for its line there. Never so for a label that is anchored on its
/// line, stands across it, or is not of the regular type. Loads the label's work record.
bool LabelRunsPastLineEnd(Eng& eng, int ilab, int ipos, OutlineCase mode, int percent, LineOverrun overrun);

}  // namespace pondra
