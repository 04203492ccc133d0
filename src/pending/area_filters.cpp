/*
 * Filtering throws std::logic_error for whatever label and mode are passed.
 */
#include "positions/area/inside/area_filters.h"

#include "pending/pending.h"

namespace pondra {

void FilterAreaLabelPositions(Eng&, int, FilterMode) { Pending("FilterAreaLabelPositions"); }

}  // namespace pondra
