/*
 * Runs the connection stage as a ProcessTimer that lives until the function returns.
 */
#include "features/connection/connection_stage.h"

#include "engine/run/process_timer.h"

namespace pondra {

void ICONNECT_FEATURES(Eng& eng) { const ProcessTimer timer(eng, ProcessNumber::ConnectFeatures, "ICONNECT_FEATURES"); }

}  // namespace pondra
