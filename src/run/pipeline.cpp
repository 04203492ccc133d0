/*
 * Takes a labelling from the host's input to the two result lists. PlaceLabels wraps Run, which
 * clears the last run, finds the extent and hands it to LabelExtent; that sizes the rasters,
 * enters raster units, loads, walks the stage table and delivers. The stages are given nothing but
 * the engine, so they work on what earlier steps have left in it, and the order of the table
 * matters. RasterScope and CompletionMark do their closing work in destructors, which is how a
 * halt thrown inside a stage still brings the engine back to map units. RunThroughProcess takes
 * the same steps without either of them.
 */
#include "run/pipeline.h"

#include <cfenv>
#include <cmath>
#include <new>
#include <utility>

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "engine/records/contour_slopes.h"
#include "engine/run/callbacks.h"
#include "engine/run/map_transforms.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_results.h"
#include "engine/run/run_state.h"
#include "engine/run/run_store.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "features/connection/connection_stage.h"
#include "features/feature_filter.h"
#include "model/features/feature_tables.h"
#include "placement/contour/slopes.h"
#include "placement/overlap/overlap_filter.h"
#include "placement/stages/final_positions.h"
#include "placement/stages/label_filter.h"
#include "placement/stages/optimum_positions.h"
#include "placement/stages/position_filter.h"
#include "positions/common/trial_position_stage.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster_state.h"
#include "raster/raster_tools.h"
#include "report/blocks/run_blocks.h"
#include "report/run_report.h"
#include "run/load.h"
#include "run/position_budget_sizing.h"
#include "run/raster_sizing.h"
#include "run/raster_stage.h"
#include "run/stage_brackets.h"
#include "run/unpacking.h"
#include "support/settings.h"
#include "support/timer.h"
#include "text/measure/label_dimensions.h"

namespace pondra {
namespace {

constexpr uint32_t c_featureRasterColour = 0x8FBC8F;
constexpr uint32_t c_labelRasterColour = 0xD9D9C0;

/// The rectangle of a run on the map and in the raster.
struct RunFrame {
  Envelope extent;
  Envelope raster;

  // Moves the corner at xmin, ymin to 0, 0 and scales each axis by itself. An extent 200 wide on a
  // raster with an xmax of 1000 gives 5 cells to the unit. A width or height of zero would divide
  // by zero, which Run rules out with HasFiniteArea.
  MapTransform ToRaster() const {
    return {
        extent.xmin, extent.ymin, 0.0, 0.0, raster.xmax / EnvelopeWidth(extent), raster.ymax / EnvelopeHeight(extent)};
  }

  // The inverse of ToRaster: the two origins change places and the scales become reciprocals, so 5
  // cells to the unit become 0.2 units to the cell.
  MapTransform ToMap() const {
    const MapTransform toRaster = ToRaster();
    return {0.0, 0.0, extent.xmin, extent.ymin, 1.0 / toRaster.sx, 1.0 / toRaster.sy};
  }

  // Runs backwards along x: the scale is negative, so raster x 0 falls on extent.xmax and
  // raster.xmax falls on extent.xmin.
  MapTransform ToMirroredMap() const {
    return {
        0.0, 0.0, extent.xmax, extent.ymin, -EnvelopeWidth(extent) / raster.xmax, EnvelopeHeight(extent) / raster.ymax};
  }
};

/// Tells an administrator, through the registry, whether the last logged run came to an end.
class CompletionMark {
 public:
  explicit CompletionMark(Eng& eng) : m_eng(eng) {
    if (IsLogEnabled()) Write(u"0");
  }
  // Runs on a halt or another exception too, as PlaceLabels catches them, so a run that was broken
  // off is marked 1 as well. Run declares the mark before anything else, so the run's vectors are
  // freed after RasterScope has finished with the engine.
  ~CompletionMark() { MarkPlaceLabelsCompleted(); }

 private:
  static void Write(std::u16string_view value) { WriteRegString(u"PlaceLabelsCompleted", value, LogSettingsKey()); }

  void MarkPlaceLabelsCompleted() {
    FreeRunVectors(m_eng);
    Write(u"1");
  }

  Eng& m_eng;
};

void EnterRasterUnits(Eng& eng, const RunFrame& frame) {
  eng.transforms() = {frame.ToRaster(), frame.ToMap()};
  TransformEngine(eng, eng.transforms().m_toRaster);
}

/// The time for which the engine is in raster units and has rasters. Whatever has not been undone by its end, as after
/// a stop, is undone then.
class RasterScope {
 public:
  RasterScope(Eng& eng, const RunFrame& frame) : m_eng(eng) { EnterRasterUnits(eng, frame); }

  ~RasterScope() {
    ReturnToMapUnits();
    ReleaseRasters();
  }

  void ReturnToMapUnits() {
    // The flag is cleared along with the test, so the destructor does not convert a second time
    // after DeliverResults has done it.
    if (std::exchange(m_inRasterUnits, false)) TransformEngine(m_eng, m_eng.transforms().m_toMap);
  }

  // May be called twice, since FreeRasters only assigns empty state. With m_keepRasters the grids
  // stay behind for GetRasters.
  void ReleaseRasters() {
    if (!m_eng.options().m_keepRasters) FreeRasters(m_eng);
  }

 private:
  Eng& m_eng;
  bool m_inRasterUnits = true;
};

/// Whether a rectangle can be scaled to a raster and back.
bool HasFiniteArea(const Envelope& extent) { return EnvelopeIsValid(extent) && std::isnormal(EnvelopeArea(extent)); }

// Reads the lines of the placement table, which FortranLoad builds, so LoadRun calls it after the
// loading.
void FindSlopes(Eng& eng) {
  const Timer timer(LogCategory::Statistic, "CalcSlopes time =", "s");
  CalcSlopes(eng.featureTables().m_placementFtrTable->lineList(), eng.contourSlopes().m_slopes);
}

struct Stage {
  ProcessNumber process;
  void (*run)(Eng&);
};

// Entries that share a process run together or not at all: a run that ends with RasteriseFeatures
// still sets the position budget, because CalcMaxNumTrialPositions stands under the same process.
constexpr Stage c_stages[] = {
    {ProcessNumber::ConnectFeatures, BEGIN_PROCESSES_ST},
    {ProcessNumber::ConnectFeatures, ICONNECT_FEATURES},
    {ProcessNumber::EndConnection, END_PROCESSES_ST},
    {ProcessNumber::BeginPlacement, BEGIN_PROCESSES_PL},
    {ProcessNumber::LabelDimensions, LABEL_DIMENSIONS},
    {ProcessNumber::FilterFeatures, FILTER_FEATURES},
    {ProcessNumber::FilterLabels, FILTER_LABELS},
    {ProcessNumber::RasteriseFeatures, RASTERISE_FEATURES},
    {ProcessNumber::RasteriseFeatures, CalcMaxNumTrialPositions},
    {ProcessNumber::TrialPositions, GET_TRIAL_POSITIONS},
    {ProcessNumber::FilterTrialPositions, FILTER_TRIAL_POSITIONS},
    {ProcessNumber::OptimumPositions, GET_OPTIMUM_POSITIONS},
    {ProcessNumber::FilterOverlappingLabels, FILTER_OVERLAPPING_LABELS},
    {ProcessNumber::FinalPositions, GET_FINAL_POSITIONS},
    {ProcessNumber::EndPlacement, END_PROCESSES_PL},
};

/// Each stage returns at once when there is nothing left for it to do.
void RunStages(Eng& eng, ProcessNumber last) {
  const Timer timer(LogCategory::Statistic, "Total Placement Time           =", "s");
  for (const Stage& stage : c_stages) {
    if (stage.process <= last) stage.run(eng);
  }
  // The closing checks belong to a full run, so one that stops at an earlier process skips them
  // even with the report on.
  if (last < ProcessNumber::EndPlacement || !IsRunReportOn()) return;
  ReportFinalCheckSt(eng);
  ReportFinalCheckPl(eng);
}

void DrawRunForDebugging(Eng& eng, const RunFrame& frame) {
  const auto& display = eng.callbacks().m_debugDisplay;
  if (!display) return;
  // The rasters are still in cells and need a transform of their own, and on a mirrored map one
  // that turns x round again. The result lists below are drawn without one, since DeliverResults
  // has already left raster units.
  const MapTransform toMap = eng.options().m_mirrored ? frame.ToMirroredMap() : frame.ToMap();
  if (ReadRegBool(DebugSettingsKey(), u"DrawFeatureRasters")) {
    DrawRasterRuns(*display, c_featureRasterColour, toMap, eng.featureRaster().m_featureRaster);
  }
  if (ReadRegBool(DebugSettingsKey(), u"DrawLabelRasters")) {
    DrawRasterRuns(*display, c_labelRasterColour, toMap, eng.labelRaster().m_labelRaster);
  }
  DrawPlacedLabelDebug(eng.results().m_placedLabels, *display);
  DrawPlacedLabelDebug(eng.results().m_unplacedLabels, *display);
}

// The order matters: labels are unpacked while the engine is in raster units, the lists are logged
// and drawn after the return to map units, and the rasters go last because the debug drawing still
// reads them.
UnpackCounts DeliverResults(Eng& eng, const RunFrame& frame, RasterScope& scope) {
  const Timer timer(LogCategory::Statistic, "Unpacking labels time          =", "s");
  const UnpackCounts counts = UnpackLabels(eng);
  scope.ReturnToMapUnits();
  LogResultLists(eng);
  DrawRunForDebugging(eng, frame);
  scope.ReleaseRasters();
  return counts;
}

void ForgetLastRun(Eng& eng) {
  ClearResultLists(eng);
  eng.ResetStageRecords();
  eng.runState() = {};
}

RunFrame FrameExtent(Eng& eng, const Envelope& extent) {
  eng.SetMapBounds(extent.xmin, extent.ymin, extent.xmax, extent.ymax);
  return {extent, SizeRasters(eng, extent, eng.options().m_mapScale, eng.quality().m_rasterResolution)};
}

void LoadRun(Eng& eng, const RunFrame& frame) {
  AllocateRasters(eng, frame.raster);
  FortranLoad(eng);
  FindSlopes(eng);
}

void LabelExtent(Eng& eng, const Envelope& extent) {
  const RunFrame frame = FrameExtent(eng, extent);
  // From here on each way out, the early return for a map without features or labels included,
  // restores the units and releases the rasters.
  RasterScope scope(eng, frame);
  LoadRun(eng, frame);
  if (FeatureCount(eng) == 0 || LabelCount(eng) == 0) return;

  RunStages(eng, ProcessNumber::EndPlacement);
  LogRunStatistics(eng, DeliverResults(eng, frame, scope));
}

void Run(Eng& eng) {
  const CompletionMark mark(eng);
  const FtrTable* const input = eng.featureTables().m_ftrTable.get();
  if (!input || input->size() == 0) return;

  ForgetLastRun(eng);
  LogLine(LogCategory::Statistic, "Client Data Loading time   =\t", eng.objects().m_lifeTimer, "s");
  LogLine(LogCategory::Statistic, "Num Original Features      =\t", input->size());

  const Envelope extent = PlacementExtent(eng);
  // An extent whose area is zero, subnormal, infinite or NaN ends the run here, with the result
  // lists already emptied by ForgetLastRun.
  if (HasFiniteArea(extent)) LabelExtent(eng, extent);
}

/// Work that was broken off must leave the host no floating-point exception pending.
void NoteInterruption(LogCategory category, const char* message) {
  // The flags are sticky and would otherwise outlast the run in the calling thread.
  std::feclearexcept(FE_ALL_EXCEPT);
  LogLine(category, message);
}

}  // namespace

// Enters raster units without a RasterScope, whose destructor would convert everything back on
// return. Nothing is caught here, so a halt reaches the caller.
void RunThroughProcess(Eng& eng, ProcessNumber last) {
  ForgetLastRun(eng);
  const RunFrame frame = FrameExtent(eng, PlacementExtent(eng));
  EnterRasterUnits(eng, frame);
  LoadRun(eng, frame);
  RunStages(eng, last);
}

void PlaceLabels(Eng& eng) {
  // A run broken off while its labels were being handed over leaves no part of the lists behind.
  try {
    // When a handler below starts, unwinding has already run the destructors of RasterScope and
    // CompletionMark, so only the lists are left to clear. TooManyLabels lands in the handler of
    // its base class std::bad_alloc, and the bare throw passes it on with its own type.
    Run(eng);
  } catch (const LabelEngineHalt&) {
    ClearResultLists(eng);
    NoteInterruption(LogCategory::Warning, "LabelEngineHalt");
  } catch (const std::bad_alloc&) {
    ClearResultLists(eng);
    NoteInterruption(LogCategory::Error, "Exception: std::bad_alloc (out of memory)");
    throw;
  } catch (...) {
    ClearResultLists(eng);
    NoteInterruption(LogCategory::Error, "Exception!");
    throw;
  }
}

// The members of Eng that run the stages, or hand out what they leave behind, stand here, above every stage, while
// Eng itself stays below them: every stage takes it.

void Eng::PlaceLabels() { pondra::PlaceLabels(*this); }

// After PlaceLabels the grids hold the run's cells only if m_keepRasters was set, as RasterScope
// otherwise resets both.
void Eng::GetRasters(RasterGrid& features, RasterGrid& labels) {
  features = featureRaster().m_featureRaster;
  labels = labelRaster().m_labelRaster;
}

}  // namespace pondra
