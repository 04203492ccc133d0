/*
 * Throws before the caller's bool can be written.
 */
#include "positions/common/label_generation.h"

#include "pending/pending.h"

namespace pondra {

void RecordLabelHasPositions(Eng&, int, bool&) { Pending("RecordLabelHasPositions"); }

}  // namespace pondra
