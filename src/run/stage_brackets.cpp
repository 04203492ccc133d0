/*
 * Sets the engine's state at the start and end of the connection stage and the placement stage.
 * Both openings start the run state, compute the extent, derive the switches and then clear the
 * working state. The end of the connection stage saves a snapshot that the placement opening
 * restores before anything else, so the connection stage has to be closed first. Steps that feed
 * only the run report are skipped while it is off.
 */
#include "run/stage_brackets.h"

#include <algorithm>
#include <ctime>

#include "engine/eng.h"
#include "engine/labels/label_pair_state.h"
#include "engine/labels/label_status.h"
#include "engine/labels/pass_state.h"
#include "engine/records/connection_state.h"
#include "engine/records/generation_state.h"
#include "engine/records/line_end_state.h"
#include "engine/records/part_adjustment_state.h"
#include "engine/run/map_extent.h"
#include "engine/run/process_timer.h"
#include "engine/run/run_state.h"
#include "engine/run/stages/stage_services.h"
#include "engine/run/stages/stage_snapshots.h"
#include "engine/store/capacity_table.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "features/feature_filter.h"
#include "pondra/clock.h"
#include "positions/filter/zone_grid_state.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/score_state.h"
#include "raster/features/raster_weights.h"
#include "raster/labels/label_raster.h"
#include "raster/labels/label_raster_state.h"
#include "raster/raster_window.h"
#include "report/blocks/parameter_dump.h"
#include "report/blocks/run_blocks.h"
#include "report/run_report.h"
#include "run/working_state_reset.h"
#include "text/abbreviation/abbreviation_room.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/characters/character_store.h"
#include "text/measure/text_markers.h"

namespace pondra {
namespace {

constexpr int32_t c_maxStrategyCharacters = 400;
constexpr int32_t c_maxStrategyOperators = 200;
constexpr int32_t c_maxFonts = 96;

// `InitCapacityTable` reads the labels present at this moment, so the label store must be in its
// starting state before the call. `BEGIN_PROCESSES_PL` therefore restores its snapshot first.
void StartStage(Eng& eng, RunStage stage) {
  // The opening work runs outside any process, where a weight only says whether something is there.
  SetProcessNumber(eng, ProcessNumber::None);
  RunState& state = eng.runState();
  state.m_firstPlacement = true;
  state.m_processNote = 0;
  state.m_streetMode = false;
  state.m_runStartTime = std::time(nullptr);
  ClearErrorAndCallCounts(eng);
  MarkProcessTimesNotRun(eng, stage);
  InitCapacityTable(eng);
}

void SetUpExtentAndWindow(Eng& eng) {
  ComputeMapExtent(eng);
  SetFullRasterWindow(eng);
}

// The two flags are dropped before `SetupStageSwitches` runs, so nothing below starts with
// parameters marked as packed or label flags marked as cached by earlier work.
void DeriveSwitchesFromInput(Eng& eng) {
  eng.featureStore().m_ftrParamsPacked = false;
  eng.runState().m_labelFlagsCached = false;
  SetupStageSwitches(eng);
  eng.passState().m_backgroundLabelsPresent = true;
  EnableCharacterAscents(eng);
  EnableCharacterDescents(eng);
  ResetAreaSearchTable(eng);
  DetectKind6Features(eng);
  UpdateRasterScoreSwitch(eng);
}

// Unlike `ResetBracketWorkingState` alone, this also drops the label pairs. The end of the
// placement stage calls only the former and so keeps them.
void ResetStateBetweenStages(Eng& eng) {
  ResetBracketWorkingState(eng);
  eng.labelPairs() = {};
}

void ResetStateForOpening(Eng& eng) {
  ResetStateBetweenStages(eng);
  eng.featureStore().m_areaPointMode = false;
  eng.zoneGrid() = {};
}

void ActivateEverything(Eng& eng) {
  ActivateAllFeatures(eng);
  ResetLabelStatuses(eng);
}

// The order of the texts is checked after they have been separated, so the result describes the
// separated texts.
void PrepareTextsForAbbreviation(Eng& eng) {
  ClearAllTextMarkers(eng);
  if (IsRunReportOn()) ReportSeparationModule(eng, SeparationNote::Start, 0);
  SeparateLabelTexts(eng);
  const TextOrder order = CheckLabelCharRangesOrdered(eng);
  if (IsRunReportOn()) ReportSeparationModule(eng, SeparationNote::Module, static_cast<int32_t>(order));
  // The comparison relies on the order of the enumerators: every value ranked above `Shared` sets
  // up the abbreviations of all labels, while `Shared` and those below it only prepare the room. A
  // new enumerator must be placed with this in mind.
  if (order > TextOrder::Shared) {
    SetupAllLabelAbbreviations(eng);
  } else {
    PrepareAbbreviationRoom(eng);
  }
}

// Labels that are not processed keep their chosen position. Label numbers start at 1, hence the
// bounds of the loop.
void ClearChosenPositions(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelProcessed(eng, ilab)) eng.labelStore().m_labChosenPsn[ilab] = 0;
  }
}

/// Gives the weights and modes of placing the values that their records start with.
void ResetPlacementModes(Eng& eng) {
  // The values are read from newly made records, so the initializers in the record types stay
  // their one source. Changing a default there changes what placement starts with.
  eng.scoreState().g_overlapWeight = ScoreState().g_overlapWeight;
  eng.scoreState().m_calloutOverlapWeight = ScoreState().m_calloutOverlapWeight;
  eng.localAreaGrid().g_areaGenMode = LocalAreaGrid().g_areaGenMode;
  eng.localAreaGrid().m_areaGenTable = c_startAreaCosts;
  eng.labelRaster().m_labelRasterMode = LabelRaster().m_labelRasterMode;
  eng.partAdjustment().g_partAdjustMode = PartAdjustMode::FullSteps;
}

}  // namespace

void BEGIN_PROCESSES_ST(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::None, "BEGIN_PROCESSES_ST");
  eng.lineEnds() = {};
  // With empty bounds the step ends before `StartStage`: the line ends are already cleared, but
  // the run state, the error and the capacity table stay as they were.
  if (IsMapBoundsEmpty(eng)) return;

  StartStage(eng, RunStage::Connection);
  eng.runState().m_placementRunCount = 0;
  eng.generation().g_useFittingStrategies = true;
  // The corners are put back before `SetUpExtentAndWindow` computes the extent. The placement
  // opening has no such call.
  RestoreExtentCorners(eng);
  SetUpExtentAndWindow(eng);
  DetectPointFeaturesWithoutSymbol(eng);
  ActivateEverything(eng);
  DeriveSwitchesFromInput(eng);
  eng.abbreviation().m_abbActive = true;
  RepackLabelTexts(eng);
  if (IsRunReportOn()) ReportStoreLabelCharacters(eng);
  ResetStateForOpening(eng);
  ComputeAreaCentroids(eng);
}

void END_PROCESSES_ST(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::EndConnection, "END_PROCESSES_ST");
  DetectPointFeaturesWithoutSymbol(eng);
  PrepareTextsForAbbreviation(eng);
  SaveStageSnapshot(eng, SnapshotSlot::Connection);
  // Comes after the snapshot, which is thus taken while the chosen positions are still in the
  // label store.
  ClearChosenPositions(eng);
  ResetStateBetweenStages(eng);
  eng.runState().m_runEndTime = std::time(nullptr);
  if (IsRunReportOn()) ReportConnectionEnd(eng);
}

void BEGIN_PROCESSES_PL(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::BeginPlacement, "BEGIN_PROCESSES_PL");
  RestoreStageSnapshot(eng, SnapshotSlot::Connection);
  StartStage(eng, RunStage::Placement);
  // Opening the connection stage sets this to 0, so two placements after one connection stage
  // count as 1 and 2.
  ++eng.runState().m_placementRunCount;
  SetUpExtentAndWindow(eng);
  DetectPointFeaturesWithoutSymbol(eng);
  DeriveSwitchesFromInput(eng);
  ResetAllLabelTexts(eng);
  if (IsRunReportOn()) ReportCopyLabelCharacters(eng);
  eng.connectionState().linkCounter = 0;
  ResetPlacementModes(eng);
  ResetStateForOpening(eng);

  const int64_t sizingStart = ClockMilliseconds();
  // Called whether or not the report is on, although the weight and its time are passed on only to
  // the report. The label weight further down is computed for the report alone.
  const int32_t featureWeight = get_ftrx_ras_wgtm(eng);
  const auto sizingTicks = static_cast<int32_t>(ClockMilliseconds() - sizingStart);
  ClearLabelRaster(eng);
  DetermineRasterScoring(eng);
  // Everything that the stage needs must be set above this line, since a run without a report ends
  // here.
  if (!IsRunReportOn()) return;
  ReportFeatureMaxRasterWeight(eng, featureWeight, sizingTicks);
  const int64_t labelStart = ClockMilliseconds();
  const int32_t labelWeight = LargestLabelRasterWeight(eng);
  ReportLabelMaxRasterWeight(eng, labelWeight, static_cast<int32_t>(ClockMilliseconds() - labelStart));
  ReportPlacementStart(eng);
  ReportParameters(eng);
}

void END_PROCESSES_PL(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::EndPlacement, "END_PROCESSES_PL");
  SaveStageSnapshot(eng, SnapshotSlot::Placement);
  ResetBracketWorkingState(eng);
  eng.runState().m_runEndTime = std::time(nullptr);
  // The labels are released only after the snapshot has been saved, so the snapshot is taken while
  // they are still attached.
  ReleasePurgedFeatureLabels(eng);
  if (IsRunReportOn()) ReportPlacementEnd(eng);
}

void InitCapacityTable(Eng& eng) {
  CapacityTable& table = eng.capacityTable();
  std::fill_n(table.entries.begin(), StageSnapshot::c_numCapacityItems, CapacityEntry{});
  for (const CapacityItem item : {CapacityItem::Fonts, CapacityItem::FontCharacters}) {
    // `Fonts` gets its limit again below and ends with a limit of 96 and a use of 0, while
    // `FontCharacters` keeps 0 for both.
    table[item].limit = table[item].use = 0;
  }
  table[CapacityItem::Labels].use = LabelCount(eng);
  table[CapacityItem::TotalLabelCharacters].use = eng.labelStore().m_numLabChars;
  table[CapacityItem::FeatureLabels].use = MaxLabelsPerFeature(eng, LabelCountSource::Features);
  table[CapacityItem::StrategyCharacters].limit = c_maxStrategyCharacters;
  table[CapacityItem::StrategyOperators].limit = c_maxStrategyOperators;
  table[CapacityItem::Fonts].limit = c_maxFonts;
}

}  // namespace pondra
