#pragma once

#include "text/measure/box_extents.h"

// Horizontal text that its line runs through: placement methods 1 and 4.

namespace pondra {

class Eng;

enum class HorizontalLineMethod : bool { OnLine, Shifted };

/// Appends the label's positions; one is enough. Its line must be working path 1, and its work record loaded. Those
/// score best that the line crosses from one side to the opposite one.
void GenerateLineMethod1Positions(Eng& eng, int ilab, OutlineCase mode, HorizontalLineMethod method, bool& recorded);

/// The angle of horizontal text at a position, in degrees: that of the graticule if the label follows it, and 180 where
/// the current segment runs downwards or due left for a label that need not be upright.
double LineAngleForPosition(const Eng& eng, int ilab, int ipos);

}  // namespace pondra
