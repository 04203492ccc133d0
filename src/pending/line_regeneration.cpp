/*
 * Leaves the grid and the caller's bool as they were.
 */
#include "positions/line/line_regeneration.h"

namespace pondra {

void RegenerateLineLabelGrid(Eng&, int, ReevaluationLevel, bool&) {}

}  // namespace pondra
