/*
 * The overrun test and the part shift both throw std::logic_error, leaving parts in place.
 */
#include "positions/street/passes/relay_parts.h"

#include "pending/pending.h"

namespace pondra {

bool HasOverrunTrialPosition(const Eng&, int) { Pending("HasOverrunTrialPosition"); }
void ShiftStreetLabelParts(Eng&) { Pending("ShiftStreetLabelParts"); }

}  // namespace pondra
