/*
 * Throws std::logic_error even when there are no shared boundaries.
 */
#include "features/shared_boundaries.h"

#include "pending/pending.h"

namespace pondra {

void LabelSharedAreaBoundaries(Eng&) { Pending("LabelSharedAreaBoundaries"); }

}  // namespace pondra
