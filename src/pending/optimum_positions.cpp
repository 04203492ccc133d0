/*
 * The optimum positions stage consists of its ProcessTimer, held until the function returns.
 */
#include "placement/stages/optimum_positions.h"

#include "engine/run/process_timer.h"

namespace pondra {

void GET_OPTIMUM_POSITIONS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::OptimumPositions, "GET_OPTIMUM_POSITIONS");
}

}  // namespace pondra
