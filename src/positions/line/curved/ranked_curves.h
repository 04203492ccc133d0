#pragma once

#include "text/measure/box_extents.h"

namespace pondra {

class Eng;

/// Method 9: appends positions whose text follows a smooth curve beside the line, and once there are two or more orders
/// them with the gentlest stretch first. `sideChoice` is 1 or 2 for that side alone, and 0 for both. The label is the
/// current one, and its line is working path 1.
void GenerateLineMethod9Positions(Eng& eng, int ilab, OutlineCase mode, int sideChoice, bool& recorded);

}  // namespace pondra
