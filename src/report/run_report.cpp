/*
 * Closes a step in fixed order: its process number first, then its clock, and last its block.
 */
#include "report/run_report.h"

#include "report/blocks/step_blocks.h"
#include "support/log.h"

namespace pondra {

bool IsRunReportOn() { return IsLogCategoryEnabled(LogCategory::Debug); }

void ReportStepEnd(Eng& eng, ProcessNumber process) {
  SetProcessNumber(eng, process);
  AddElapsedClock(eng, false);
  ReportProcessStep(eng);
}

}  // namespace pondra
