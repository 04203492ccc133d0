/*
 * The filter stage just runs its timer, and the two sorts leave labels in their present order.
 */
#include "placement/stages/label_filter.h"

#include "engine/run/process_timer.h"

namespace pondra {

void FILTER_LABELS(Eng& eng) { const ProcessTimer timer(eng, ProcessNumber::FilterLabels, "FILTER_LABELS"); }

void SortLabelsByFeatureLength(Eng&) {}

void SortStreetLabelsByFeatureLength(Eng&) {}

}  // namespace pondra
