/*
 * Measuring throws for either line end, before anything is stored.
 */
#include "features/connection/line_end_measures.h"

#include "pending/pending.h"

namespace pondra {

void MeasureLineEndJunction(Eng&, int, FeatureEnd) { Pending("MeasureLineEndJunction"); }

}  // namespace pondra
