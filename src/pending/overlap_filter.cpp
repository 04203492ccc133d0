/*
 * Passing through the overlap stage starts its ProcessTimer and removes no label.
 */
#include "placement/overlap/overlap_filter.h"

#include "engine/run/process_timer.h"

namespace pondra {

void FILTER_OVERLAPPING_LABELS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::FilterOverlappingLabels, "FILTER_OVERLAPPING_LABELS");
}

}  // namespace pondra
