#include "positions/street/passes/word_ranges.h"

#include "pending/pending.h"

namespace pondra {

void SetPositionsCurveValue(Eng&, int, double, int, int) { Pending("SetPositionsCurveValue"); }

}  // namespace pondra
