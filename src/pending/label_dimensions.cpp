/*
 * Times the label dimensions stage and returns without measuring a label.
 */
#include "text/measure/label_dimensions.h"

#include "engine/run/process_timer.h"

namespace pondra {

void LABEL_DIMENSIONS(Eng& eng) { const ProcessTimer timer(eng, ProcessNumber::LabelDimensions, "LABEL_DIMENSIONS"); }

}  // namespace pondra
