/*
 * Throws for whatever labels and filter mode are passed.
 */
#include "positions/filter/neighbour_refilter.h"

#include "pending/pending.h"

namespace pondra {

void RefilterNeighbourLabels(Eng&, int, int, FilterMode) { Pending("RefilterNeighbourLabels"); }

}  // namespace pondra
