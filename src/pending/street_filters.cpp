/*
 * Filtering and ranking of street positions throw std::logic_error in whichever filter mode, so
 * positions are neither removed nor reordered.
 */
#include "positions/street/generate/street_filters.h"

#include "pending/pending.h"

namespace pondra {

void FilterStreetLabelPositions(Eng&, int, StreetChain, FilterMode) { Pending("FilterStreetLabelPositions"); }

void FilterStreetLabelPositionsPlain(Eng&, int, FilterMode) { Pending("FilterStreetLabelPositionsPlain"); }

// Ranking by fit and by bend report different names, which shows which of the two was reached.
void RankCurvedPositionsByFit(Eng&, int, FilterMode) { Pending("RankCurvedPositionsByFit"); }

void RankCurvedPositionsByBend(Eng&, int, FilterMode) { Pending("RankCurvedPositionsByBend"); }

}  // namespace pondra
