/*
 * The offset test and the rotation throw, so neither false nor an altered position results.
 */
#include "text/fitting/label_predicates.h"

#include "pending/pending.h"

namespace pondra {

bool BoxWithinMaxOffset(const Eng&, int) { Pending("BoxWithinMaxOffset"); }

void RotateLabelTrialPositions(Eng&, int, int, int, double) { Pending("RotateLabelTrialPositions"); }

}  // namespace pondra
