/*
 * Throws instead of returning an empty or partial extent.
 */
#include "features/obstacles/obstacle_groups.h"

#include "pending/pending.h"

namespace pondra {

Envelope LabelPositionsExtent(Eng&, int, ExtentMode) { Pending("LabelPositionsExtent"); }

}  // namespace pondra
