/*
 * The position filter stage holds its ProcessTimer and returns, dropping no trial position.
 */
#include "placement/stages/position_filter.h"

#include "engine/run/process_timer.h"

namespace pondra {

void FILTER_TRIAL_POSITIONS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::FilterTrialPositions, "FILTER_TRIAL_POSITIONS");
}

}  // namespace pondra
