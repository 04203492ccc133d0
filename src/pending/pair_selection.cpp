/*
 * Selection by rank or with a part shift throws std::logic_error; neither returns an index.
 */
#include "positions/street/passes/pair_selection.h"

#include "pending/pending.h"

namespace pondra {

int SelectBestPositionByRank(Eng&, int, int) { Pending("SelectBestPositionByRank"); }
int SelectBestPositionWithPartShift(Eng&, StopMode, int, int, int) { Pending("SelectBestPositionWithPartShift"); }

}  // namespace pondra
