/*
 * Makes candidate identities and runs layouts for the curved generators, turning what a layout
 * leaves in shared engine state into return values.
 */
#include "positions/line/curved/curved_candidate.h"

#include "engine/store/label_parameters.h"
#include "layout/layout_check_guard.h"

namespace pondra {

PositionIds CurvedPositionIds(int zoneId, int percent, int splId, int justification) {
  return {.zoneId = zoneId,
          .splId = splId,
          .justification = justification,
          .crvId = 1,
          .shiftOvlChrsRqd = true,
          .psnId = static_cast<double>(percent)};
}

bool LayOutCurvedText(Eng& eng, LineCandidate& candidate, LayoutCheck check) {
  const LayoutCheckGuard guard(eng, check == LayoutCheck::On);
  candidate.LayOut();
  return !eng.layout().g_geometryFailed;
}

std::optional<double> LayOutOverrunningText(Eng& eng, int ilab, LineCandidate& candidate) {
  double& overrun = eng.layout().g_measuredOverrun;
  // Layout reports through this shared field, so it is cleared first; a value left by the
  // candidate before could otherwise reject this one. The reference is read again after `LayOut`.
  overrun = 0.0;
  candidate.LayOut();
  if (overrun > rprm_rb_lab_ovr_max(eng, ilab)) return std::nullopt;
  return overrun;
}

bool CurvedTextRunsPastLineEnd(Eng& eng, int ilab, const LineCandidate& candidate, int percent, LineOverrun overrun) {
  return LabelRunsPastLineEnd(eng, ilab, candidate.ipos(), OutlineCase::Placing, percent, overrun);
}

}  // namespace pondra
