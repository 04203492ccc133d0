#include "positions/line/line_dispatch.h"

namespace pondra {

void GenerateLineLabelTrialPositions(Eng&, int, OutlineCase, bool&) {}

}  // namespace pondra
