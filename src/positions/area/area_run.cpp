/*
 * Sets up and clears the engine state that a run of area labelling works on. The grid is built and
 * then saved, so that later generations can go back to the saved form, and the clean-up drops the
 * prepared areas so that the next run does not start from them.
 */
#include "positions/area/area_run.h"

#include "engine/records/fit_scale_state.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "model/features/area/prepared_areas.h"
#include "model/labels/raw_label.h"
#include "positions/area/area_generator.h"
#include "positions/area/outside/around_outline.h"
#include "raster/area/grid_snapshots.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"
#include "text/fitting/fit_scale.h"
#include "text/fitting/stacked_flag.h"

namespace pondra {

// `m_state` is not in the list but is declared before `m_generator`, so it is already constructed
// when the factory gets a reference to it. `m_record` in turn needs the finished generator, so the
// order of these members matters.
AreaRun::AreaRun(Eng& eng, int ilab, OutlineCase boxCase)
    : m_eng(eng),
      m_ilab(ilab),
      m_generator(CreateTrialPositionGenerator(eng, LabelObject(eng, ilab), boxCase, m_state)),
      m_record{*m_generator} {
  StartCompressionAndReduction(eng);
  InitLabelStackedFlag(eng, ilab);
}

void BuildUnturnedAreaGrid(Eng& eng, int iftr) {
  PrepareAreaFeatureSlot(eng, iftr, 0);
  BuildAreaLabelRaster(eng, iftr);
  SaveAreaGridSnapshot(eng, AreaGridSnapshot::First);
  eng.localAreaGrid().g_areaRasterReady = false;
  eng.preparedAreas().m_areaRotated = 0;
}

void EndAreaRun(Eng& eng) {
  // A factor of 1 asks for no shrinking.
  eng.fitScale().m_compressionStepFactor = eng.fitScale().m_reductionStepFactor = 1.0;
  eng.preparedAreas().ReleaseSlots();
  eng.localAreaGrid().g_areaRasterReady = false;
}

void PlaceLabelOutsideArea(Eng& eng, int ilab, bool& recorded) {
  recorded = false;
  LabelObject(eng, ilab).ClearTrialPositions();
  GenerateAreaPointTrialPositions(eng, ilab, AreaPointMethod::OfClass, recorded);
  eng.featureStore().m_areaPointMode = true;
}

}  // namespace pondra
