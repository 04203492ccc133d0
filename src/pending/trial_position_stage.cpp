/*
 * The trial position stage runs its ProcessTimer until return and generates no position.
 */
#include "positions/common/trial_position_stage.h"

#include "engine/run/process_timer.h"

namespace pondra {

void GET_TRIAL_POSITIONS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::TrialPositions, "GET_TRIAL_POSITIONS");
}

}  // namespace pondra
