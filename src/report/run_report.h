#pragma once

#include "engine/run/run_state.h"

namespace pondra {

/// Whether the run report is written: the log is on, and its category Debug. While it is not, the stages compose no
/// line of it, and leave the counts it keeps as they are.
bool IsRunReportOn();

/// The block of the step `process` that is ending, with its own number and time: makes it the current process, for a
/// bracket may have set another, and notes the end of the step. May halt, as every line of the report does.
void ReportStepEnd(Eng& eng, ProcessNumber process);

}  // namespace pondra
