#pragma once

#include "layout/results/core_label.h"

// The justification with which a host must draw the lines of a core label.

namespace pondra {

/// For a straight label of several lines, finds from where the lines stand whether they are flush left, flush right or
/// centred. If so the label becomes justified, with the lines' distance as the line height of its own font; if not it
/// becomes irregular.
void CalculateCoreJustification(CoreLabel& label);

/// Unless the label is justified, picks the side that should stay in place if the host's text comes out wider: the one
/// that faces a point, the start of a line label, the middle of any other.
void SetDefaultCoreJustification(CoreLabel& label);

/// Compares the justification with the one that the chosen position was laid out with, and logs a difference. A stacked
/// label that has none takes the position's.
void CompareWithPositionJustification(CoreLabel& label);

}  // namespace pondra
