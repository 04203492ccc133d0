/*
 * The final positions stage creates its ProcessTimer and returns, leaving positions alone.
 */
#include "placement/stages/final_positions.h"

#include "engine/run/process_timer.h"

namespace pondra {

void GET_FINAL_POSITIONS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::FinalPositions, "GET_FINAL_POSITIONS");
}

}  // namespace pondra
