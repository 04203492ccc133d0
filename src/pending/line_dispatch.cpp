/*
 * Both generators return at once, adding no positions and leaving the bool alone.
 */
#include "positions/line/line_dispatch.h"

namespace pondra {

void GenerateLineLabelTrialPositions(Eng&, int, OutlineCase, bool&) {}

void GenerateLineMethod1Positions(Eng&, int, OutlineCase, HorizontalLineMethod, bool&) {}

}  // namespace pondra
