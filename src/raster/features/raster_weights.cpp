/*
 * Scales the feature raster so that the weights fit its cells, empties it, and decides whether
 * raster scoring is needed at all. The scaling starts with a trial: the active features are drawn
 * into an empty raster at level shift 0, and the fullest cell, times the largest weight and some
 * headroom, sets the final shift. The trial's cells and references are cleared again, so the
 * features have to be drawn anew afterwards.
 */
#include "raster/features/raster_weights.h"

#include <algorithm>

#include "engine/labels/priority_buckets.h"
#include "engine/records/connection_state.h"
#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "model/style/feature_symbols.h"
#include "raster/cell_weights.h"
#include "raster/features/feature_raster.h"
#include "raster/features/feature_raster_state.h"
#include "raster/features/span_recording.h"
#include "raster/raster_window.h"
#include "support/timer.h"

namespace pondra {
namespace {

/// The cells can hold this many times what the trial suggests, for the features that later steps add.
constexpr int64_t c_cellHeadroom = 4;

constexpr uint32_t c_ticksPerMillisecond = 1;

// The search starts from the border weight, which is therefore the result when no active feature
// is heavier.
int32_t LargestActiveWeight(const Eng& eng) {
  int32_t largest = OutsideWeightSwitch(eng);
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsFeatureActive(eng, iftr)) largest = std::max(largest, GetFeatureMaxWeight(eng, iftr));
  }
  return largest;
}

/// Draws the features once and gives the largest cell. Outside any process every weight reads as 1, so that this is
/// how many times the busiest cell is written.
int32_t LargestCellOfTrial(Eng& eng) {
  RasterGrid& raster = eng.featureRaster().m_featureRaster;
  ClearFeatureRaster(eng);
  raster.SetLevelShift(0);
  RasteriseActiveFeatures(eng);
  const int32_t largest = MaxRasterRect(raster, eng.rasterWindow().bounds);
  ClearFeatureRaster(eng);
  return largest;
}

bool AnythingHasWeight(const Eng& eng) {
  if (OutsideWeightSwitch(eng) > 0) return true;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    // Inactive features count here as long as they are not purged, unlike in
    // `LargestActiveWeight`.
    if (!IsFeaturePurged(eng, iftr) && GetFeatureMaxWeight(eng, iftr) > 0) return true;
  }
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelProcessed(eng, ilab) && iprm_rb_lab_wgt(eng, ilab) > 0) return true;
  }
  return false;
}

}  // namespace

int32_t RasterCellWeight(const Eng& eng, int32_t column, int32_t row) {
  if (!IsCellInRasterWindow(eng, column, row)) return OutsideWeightSwitch(eng);
  return RasterCellWeightAt(eng.featureRaster().m_featureRaster, column, row);
}

void ClearFeatureRaster(Eng& eng) {
  FeatureRaster& state = eng.featureRaster();
  state.m_featureRaster.Clear();
  state.areaInteriorsIn = false;
  state.interiorSwitchedOut = {};
  state.footprint.Clear();
  // A recorded erase belongs to the contents just dropped; replaying it later would write weight
  // into the empty raster.
  ForgetFeatureSpanList(eng);
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) eng.featureStore().m_ftrRasterRefs[iftr] = 0;
}

int32_t get_ftrx_ras_wgtm(Eng& eng) {
  const Timer timer(LogCategory::DebugRaster, "get_ftrx_ras_wgtm", "ms", c_ticksPerMillisecond);
  eng.connectionState().records = std::vector<ConnectionRecord>();
  const int64_t largestCell = std::max(LargestCellOfTrial(eng), OutsideWeightSwitch(eng));
  const int32_t largestWeight = LargestActiveWeight(eng);
  // With a fullest cell of 3, a border weight no larger than that and a largest weight of 20, the
  // cells must hold 3 * 20 * 4 = 240. `largestCell` has 64 bits, so the product is not formed in
  // 32.
  SetRasterLevelShift(eng.featureRaster().m_featureRaster, largestCell * largestWeight * c_cellHeadroom);
  return largestWeight;
}

void DetermineRasterScoring(Eng& eng) { eng.featureRaster().rasterScoring = AnythingHasWeight(eng); }

}  // namespace pondra
