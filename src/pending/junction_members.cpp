/*
 * Both range extensions, clamped or not, throw std::logic_error and leave the label's range alone.
 */
#include "features/connection/junction_members.h"

#include "pending/pending.h"

namespace pondra {

void ExtendStreetLabelRanges(Eng&, int) { Pending("ExtendStreetLabelRanges"); }
void ExtendStreetLabelRangesUnclamped(Eng&, int) { Pending("ExtendStreetLabelRangesUnclamped"); }

}  // namespace pondra
