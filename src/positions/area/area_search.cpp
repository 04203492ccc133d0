/*
 * Switches the engine between the local grid of one area and the rasters of the whole map, and
 * tests or scores the label that is laid out at the moment. The scopes change shared engine state,
 * so a whole-map scope has to be nested in a search scope of the same area. The overrun test
 * relies on an outline prepared beforehand for the same label and distance, which it swaps in for
 * the area's own geometry while it runs.
 */
#include "positions/area/area_search.h"

#include "engine/records/corner_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/features/area/area_queries.h"
#include "model/features/area/prepared_areas.h"
#include "positions/area/score_raises.h"
#include "positions/filter/own_area.h"
#include "raster/area/grid_snapshots.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/area/local_grid_queries.h"
#include "raster/raster_window.h"
#include "support/scoped_restore.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

constexpr double c_smallMarginPercent = 5.0;

// The margin selects one of three settings: 0 takes the first, anything up to and including 5
// percent the second, and 5.1 percent already the third.
int32_t EdgeSamplesForMargin(const QualitySettings& quality, double marginPercent) {
  if (marginPercent == 0.0) return quality.iqlt_agn_1;
  return marginPercent <= c_smallMarginPercent ? quality.iqlt_agn_2 : quality.iqlt_agn_3;
}

bool IsWiderThan(const Eng& eng, int ilab, double distance) { return LabelDim(eng, ilab, DimX::TextWidth) > distance; }

}  // namespace

void StartFromBuiltAreaGrid(Eng& eng) {
  ReloadBuiltAreaGrids(eng);
  GrowFilledRectangle(eng);
}

AreaSearchScope::AreaSearchScope(Eng& eng, int iftr, OverrunStage overrun, double marginPercent) : m_window(eng, iftr) {
  // A margin alone is enough to leave the strict inside mode, even when no overrun stage is in
  // force, since part of the label may then lie outside the area.
  const bool keepsInside = overrun == OverrunStage::None && marginPercent == 0.0;
  eng.localAreaGrid().g_areaGenMode = keepsInside ? c_areaSearchInside : c_areaSearchOverrunning;
  eng.filterScratch().g_edgeSamples = EdgeSamplesForMargin(eng.quality(), marginPercent);
}

// The search mode is read in the initialiser list, before the body turns it off; the destructor
// needs the earlier value.
WholeMapScope::WholeMapScope(Eng& eng, int iftr)
    : m_eng(eng), m_iftr(iftr), m_searchMode(eng.localAreaGrid().g_areaGenMode) {
  ComputeMapExtent(eng);
  RestoreFullRasterWindow(eng);
  eng.localAreaGrid().g_areaGenMode = c_areaSearchOff;
}

// Extent and window are not saved but worked out again from the feature, so `iftr` must be the
// area of the enclosing search scope.
WholeMapScope::~WholeMapScope() {
  SetExtentToFeatureEnvelope(m_eng, m_iftr);
  SelectLocalRasterWindow(m_eng);
  m_eng.localAreaGrid().g_areaGenMode = m_searchMode;
}

int32_t FeatureCostOnMap(Eng& eng, int ilab, int ipos, ScoreMode mode, FeatureWeights weights) {
  const WholeMapScope wholeMap(eng, LabelFeatureIndex(eng, ilab));
  // Declared after the scope, so the process number is put back first and the local window second.
  // The score has been taken by then.
  const ScopedRestore keepProcess(eng.runState().m_process);
  if (weights == FeatureWeights::Unit) SetProcessNumber(eng, ProcessNumber::None);
  return RasterScoreTrialPosition(eng, ilab, ipos, {.mode = mode, .cutoff = 0}).featureSum;
}

double AreaOverrunDistance(const Eng& eng, int ilab, bool shift) {
  return shift ? GetLabelOverrunAllowance(eng, ilab) : rprm_rb_lab_ovr_max(eng, ilab);
}

void PrepareOverrunOutline(Eng& eng, int ilab, double distance) {
  CountedPtr<Path>& spare = eng.preparedAreas().m_spareFtrGeometry;
  // Dropped first, so that a label too narrow for a ring does not keep the one of an earlier label
  // or distance.
  spare.reset();
  if (IsWiderThan(eng, ilab, distance)) OffsetAreaFeatureGeometry(eng, LabelFeatureIndex(eng, ilab), distance);
  // An empty ring counts as none, so that the later test never swaps in a geometry without points.
  if (spare && spare->Empty()) spare.reset();
}

bool IsLabelInsideAreaWithMargin(const Eng& eng, int ilab, int ipos, double marginPercent) {
  if (marginPercent == 0.0) return IsLabelInsideOwnArea(eng, ilab);
  return TestLabelFitsOwnArea(eng, AreaFitMode::Test, ilab, ipos, marginPercent).fits;
}

bool IsLabelCentredInArea(const Eng& eng, int ilab) {
  return IsInEnvelopeAndArea(eng, LabelFeatureIndex(eng, ilab), EnvelopeCentre(eng.corners().g_searchBox));
}

bool IsLabelWithinOverrun(Eng& eng, int ilab, double distance) {
  // The same comparison decides whether a ring is made, so both calls must get the same distance.
  // A text 8 wide with a distance of 10 has no ring and passes here; at a width of exactly 10 it
  // passes too.
  if (!IsWiderThan(eng, ilab, distance)) return true;

  const int iftr = LabelFeatureIndex(eng, ilab);
  SwapFeatureGeometry(eng, iftr);
  bool isWithin = false;
  {
    // The indexes are those of the area itself. They are set aside for one of the offset ring, which a sweep tests
    // every position against.
    const LentAreaIndex index(eng, iftr);
    isWithin = IsLabelInsideOwnArea(eng, ilab);
  }
  // The second swap undoes the first. It has to follow the end of the block above, so that the
  // area's own indexes come back only after the ring has been tested.
  SwapFeatureGeometry(eng, iftr);
  return isWithin;
}

int32_t AreaScoreOfPosition(Eng& eng, int ilab, int ipos, int justification) {
  return RaiseScoreByJustification(justification, RasterScorePositionByShape(eng, ilab, ipos));
}

}  // namespace pondra
