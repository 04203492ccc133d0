/*
 * Builds one position's geometry with a failure flag cleared for it alone, then merges the result
 * into the flag of an enclosing recording scope, where an earlier failure or this one remains.
 */
#include "positions/street/words/recorded_build.h"

#include "layout/label_geometry.h"
#include "layout/layout_check_guard.h"

namespace pondra {

bool BuildRecordingFailure(Eng& eng, int ilab, int ipos) {
  LayoutControl& layout = eng.layout();
  const bool nested = layout.g_recordGeometryFailure;
  const bool failedBefore = nested && layout.g_geometryFailed;
  {
    const LayoutCheckGuard recordFailure(eng);
    layout.g_geometryFailed = false;
    BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos);
  }
  const bool failed = layout.g_geometryFailed;
  if (nested) layout.g_geometryFailed = failedBefore || failed;
  return !failed;
}

}  // namespace pondra
