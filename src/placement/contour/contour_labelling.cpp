/*
 * Runs the two labelling methods in order and reports on each. The ladders come first, at one
 * quality level; repetition follows at a range of levels and ends with a last pass. Small wrappers
 * start a clock, run a method and log its time and counts, while the dumps record the state
 * between the steps. The footprint mode of the label raster is changed for the whole run and set
 * again at the end.
 */
#include "placement/contour/contour_labelling.h"

#include <string_view>

#include "engine/eng.h"
#include "engine/run/quality_settings.h"
#include "engine/store/log_writers.h"
#include "placement/contour/contour_dumps.h"
#include "placement/contour/label_counts.h"
#include "placement/contour/ladder/ladder_labelling.h"
#include "placement/contour/repetition.h"
#include "placement/contour/slope_queries.h"
#include "pondra/clock.h"
#include "raster/labels/label_raster.h"
#include "support/log.h"
#include "text/measure/box_extents.h"

namespace pondra {
namespace {

enum class Method { Ladder, Repetition };

bool IsLogging() { return IsLogCategoryEnabled(LogCategory::DebugContourLine); }

void LogOutcome(const Eng& eng, Method method, int64_t startClock) {
  if (!IsLogging()) return;
  // The time is taken before the labels are counted, so the counting does not add to it.
  LogTextInt(method == Method::Ladder ? "LabelContoursByLadder-number of milliseconds:"
                                      : "LabelContoursByRepetition-number of milliseconds:",
             static_cast<int32_t>(ClockMilliseconds() - startClock));

  const ContourLabelCounts ofSlopes = CountSlopeLabels(eng);
  LogTextInt("numSlopeLabelsError:", ofSlopes.errors);
  if (method == Method::Ladder) LogTextInt("numSlopes:", static_cast<int32_t>(eng.contourSlopes().m_slopes.size()));
  LogTextInt("numSlopeLabelsNotDeleted:", ofSlopes.placed);
  LogTextInt("numSlopeLabelsDeleted:", ofSlopes.deleted);

  const ContourLabelCounts ofContours = CountContourLabels(eng);
  LogTextInt("numContourLabelsError:", ofContours.errors);
  LogTextInt("numContourLabelsNotDeleted:", ofContours.placed);
  LogTextInt("numContourLabelsDeleted:", ofContours.deleted);
}

// Looks at the labels of slopes only; errors on contours outside them do not show here.
void LogFinalErrors(const Eng& eng) {
  if (!IsLogging()) return;
  const int32_t errors = CountSlopeLabels(eng).errors;
  LogTextInt(errors == 0 ? "FINAL ERROR REPORT-NO ERRORS:" : "FINAL ERROR REPORT-ERRORS:", errors);
}

void LabelByLadder(Eng& eng) {
  const int64_t startClock = ClockMilliseconds();
  LabelContoursByLadder(eng, eng.quality().iqlt_fin_1);
  LogOutcome(eng, Method::Ladder, startClock);
}

void LabelByRepetition(Eng& eng, ContourScope scope, int level, ContourPass pass) {
  const int64_t startClock = ClockMilliseconds();
  LabelContoursByRepetition(eng, scope, level, pass);
  LogOutcome(eng, Method::Repetition, startClock);
}

}  // namespace

void LabelContours(Eng& eng) {
  SetLabelRasterGeometryMode(eng, c_plainFootprint);
  // Lives until the function returns, so both methods run inside it.
  const ContourRunsScope runs(eng);
  DumpSlopes(eng, DumpStage::BeforeLadders);
  LabelByLadder(eng);
  DumpSlopes(eng, DumpStage::AfterLadders);

  // Decided once, after the ladders, and used for each repetition pass.
  const ContourScope scope = HasContourOutsideSlopes(eng) ? ContourScope::AllContours : ContourScope::Slopes;
  // Both ends are included: from 2 to 4 there are three passes. If the first level is above the
  // last, none is run and only the final pass remains.
  for (int level = eng.quality().iqlt_fin_2; level <= eng.quality().iqlt_fin_3; ++level) {
    LabelByRepetition(eng, scope, level, ContourPass::Regular);
  }
  LabelByRepetition(eng, scope, c_lastContourLevel, ContourPass::Last);

  DumpContours(eng, DumpStage::AfterRepetition);
  LogFinalErrors(eng);
  // Sets the expanded mode whatever was in force before, so a caller cannot keep another mode
  // across this call.
  SetLabelRasterGeometryMode(eng, c_expandedFootprint);
}

}  // namespace pondra
