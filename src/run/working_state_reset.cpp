/*
 * Clears what the engine remembers about the label it is working on, at three depths.
 * `ForgetMeasuredLabel` drops only the label marks, `ResetWorkingState` adds the memos and
 * prepared slots, and `ResetBracketWorkingState` adds the state that otherwise lasts from step to
 * step. Each deeper reset calls the one before it.
 */
#include "run/working_state_reset.h"

#include "engine/run/working_state.h"

#include "engine/eng.h"
#include "engine/paths/working_path_memos.h"
#include "engine/paths/working_path_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/layout_state.h"
#include "engine/records/part_adjustment_state.h"
#include "engine/records/work_record_state.h"
#include "engine/run/change_tracking.h"
#include "layout/shape_cache_state.h"
#include "layout/words/measured_lines.h"
#include "layout/words/part_angle_state.h"
#include "model/features/area/prepared_areas.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/score_state.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster_state.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {

void ForgetMeasuredLabel(Eng& eng) {
  // Label numbers start at 1, so 0 matches no label and a later comparison with a real number
  // cannot hit.
  eng.currentLabel().m_currentLabel = 0;
  eng.abbreviation().m_wordCountLabel = 0;
}

void ResetWorkingState(Eng& eng) {
  ForgetMeasuredLabel(eng);
  eng.abbreviation().Reset();
  eng.preparedAreas().ReleaseSlots();
  eng.localAreaGrid().g_areaRasterReady = false;
  eng.workingPaths().m_offsetPathLabel = 0;
  // A new memo in `memos` needs a line here as well, or its entries outlive the reset.
  eng.workingPaths().memos->parallels.Clear();
  eng.workingPaths().memos->readingWays.Clear();
  eng.workingPaths().memos->streetPaths.Clear();
  eng.workingPaths().memos->wholeLines.Clear();
  eng.workingPaths().memos->segmentBoxes.Clear();
  eng.workingPaths().memos->reversedLines.Clear();
  eng.workingPaths().ResetWorkingLabelState();
  eng.partAngles().measuredLines->Clear();
}

void ResetBracketWorkingState(Eng& eng) {
  eng.layout().ResetCellScale();
  eng.fitScale().Reset();
  eng.changeTracking().m_wholeMapChanged = false;
  eng.scoreState().g_partModeScoreCaching = false;

  ResetWorkingState(eng);

  eng.featureRaster().erased.Reset();
  // `RASTERISE_FEATURES` sets this flag and leaves it on, so it is taken back here.
  eng.featureRaster().m_rasterisationFlag = false;
  eng.labelRaster().erased.Reset();
  eng.shapeCache().m_workTableOn = false;
  eng.partAdjustment().g_partAdjustActive = false;
  // The hold and its count are cleared together, so no count of held measures is left without a
  // hold.
  eng.workRecord().g_holdWordMeasure = false;
  eng.workRecord().g_heldWordMeasureCount = 0;
}

}  // namespace pondra
