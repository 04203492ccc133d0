/*
 * Runs the street passes in order and then draws the active features into the feature raster. Each
 * pass holds an `UntrackedPass` on its own slot until its scope ends. Without street features the
 * first two passes fall away, and an engine error after either of them ends the step before
 * anything is drawn.
 */
#include "run/raster_stage.h"

#include "engine/run/callbacks.h"
#include "engine/run/process_timer.h"
#include "engine/run/stages/stage_opening.h"
#include "engine/store/features/feature_store.h"
#include "features/connection/street_links.h"
#include "features/connection/zone_label_ranges.h"
#include "positions/street/prepare/line_end_measures.h"
#include "positions/street/prepare/street_preparation.h"
#include "raster/features/feature_raster.h"
#include "raster/features/feature_raster_state.h"

namespace pondra {
namespace {

// The slots in which the step's passes track their changes.
constexpr int c_firstPass = 1;
constexpr int c_streetPairingPass = 2;
constexpr int c_passAfterStreets = 3;

void CutStreets(Eng& eng) {
  const UntrackedPass pass(eng, c_firstPass);
  PrepareLineNetwork(eng);
}

void PairAndMeasureStreets(Eng& eng) {
  const UntrackedPass pass(eng, c_streetPairingPass);
  PairStreetFeaturesAtJunctions(eng);
  CollectZoneLabelRanges(eng);
  if (!IsEngineErrorSet(eng)) MeasureAllLineEndJunctions(eng);
}

void SetRasterBitOfAreaAndStreetFeatures(Eng& eng, bool value) {
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsFeaturePurged(eng, iftr)) continue;
    const PlacementKind kind = FeatureKind(eng, iftr);
    if (IsAreaKind(kind) || kind == PlacementKind::Street) SetFeatureRasterBit(eng, iftr, value);
  }
}

}  // namespace

void RASTERISE_FEATURES(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::RasteriseFeatures, "RASTERISE_FEATURES");
  if (IsEngineErrorSet(eng) || FeatureCount(eng) == 0) return;
  OpenStage(eng);

  const bool hasStreets = eng.featureStore().m_numFtrsOfKind[PlacementKind::Street] >= 1;
  if (hasStreets) {
    CutStreets(eng);
    if (IsEngineErrorSet(eng)) return;
    PairAndMeasureStreets(eng);
    if (IsEngineErrorSet(eng)) return;
  }

  // After the two street passes the next slot is 3. Without streets slot 1 has not been taken yet,
  // so the drawing uses that one.
  const UntrackedPass pass(eng, hasStreets ? c_passAfterStreets : c_firstPass);
  SetRasterBitOfAreaAndStreetFeatures(eng, false);
  // Stays set after the return, until `ResetBracketWorkingState` clears it. `areaInteriorsIn` is
  // set here only once the drawing call has come back.
  eng.featureRaster().m_rasterisationFlag = true;
  RasteriseActiveFeatures(eng);
  eng.featureRaster().areaInteriorsIn = true;
}

}  // namespace pondra
