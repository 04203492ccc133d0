/*
 * Keeps the switches, error code, call counts and step times of a run, all held in the RunState
 * behind eng.runState(). The running step's number also decides how the border weight reads, and a
 * stage's time is summed from the slots of its steps. Some switches come from a survey of the
 * features or labels, so they describe the map as it stood at that call and must be set again when
 * it changes.
 */
#include "engine/run/run_state.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "engine/run/quality_settings.h"
#include "engine/run/stages/stage_services.h"
#include "engine/run/working_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "pondra/clock.h"

namespace pondra {
namespace {

constexpr int32_t c_maxCallCount = 999;
// Lies below any measured time, so that a step that took 0 ms still counts as run.
constexpr int32_t c_processNotRun = -1;
constexpr int32_t c_barrierBorderWeight = 1001;

/// An area label of a lower alignment code stays inside its area.
constexpr int c_firstOutsideAreaAlignment = 4;

// Both ends belong to the stage, so loops over it use <=. EndPlacement, 13, must stay outside
// these ranges, since the last index of m_processTimes is 12.
StageTime ProcessesOf(RunStage stage) {
  const bool connection = stage == RunStage::Connection;
  StageTime time;
  time.first = static_cast<int>(connection ? ProcessNumber::ConnectFeatures : ProcessNumber::LabelDimensions);
  time.last = static_cast<int>(connection ? ProcessNumber::BeginPlacement : ProcessNumber::FinalPositions);
  return time;
}

bool StaysInsideArea(const Eng& eng, int ilab) {
  if (LabelFeatureKind(eng, ilab) != PlacementKind::Area) return false;
  if (LabelAlgOrDefault(eng, ilab) >= c_firstOutsideAreaAlignment) return false;
  const LabelPlacementProperties* const properties = LabelObject(eng, ilab).properties();
  // A label without properties counts as one that may not overrun its area.
  return !properties || properties->maxOverrun == 0.0;
}

// Forgets the measured label even when the switch keeps its value, because measures taken under
// another setting must not be used on.
void SetExtentSwitch(Eng& eng, bool RunState::*extentSwitch, bool on) {
  eng.runState().*extentSwitch = on;
  ForgetMeasuredLabel(eng);
}

}  // namespace

bool IsPlainRun(const Eng& eng) { return eng.runState().m_plain; }

Shortcuts RunShortcuts(const Eng& eng) { return IsPlainRun(eng) ? Shortcuts::Bypass : Shortcuts::Take; }

void SetEngineErrorCode(Eng& eng, int32_t code) { eng.runState().EngineErrorCode = code; }

bool IsEngineErrorSet(const Eng& eng) { return eng.runState().EngineErrorCode != 0; }

void ClearErrorAndCallCounts(Eng& eng) {
  SetEngineErrorCode(eng, 0);
  eng.runState().m_processCallCounts.fill(0);
}

void CountProcessCall(Eng& eng, int id) {
  // Comes before the range check, so an id of 0 or 501 clears the error too.
  SetEngineErrorCode(eng, 0);
  if (id < 1 || id > RunState::c_maxProcessCallId) return;
  int32_t& count = eng.runState().m_processCallCounts[id];
  count = std::min(count + 1, c_maxCallCount);
}

ProcessNumber CurrentProcess(const Eng& eng) { return eng.runState().m_process; }

void SetProcessNumber(Eng& eng, ProcessNumber process) { eng.runState().m_process = process; }

void SetProcessNote(Eng& eng, int32_t note) {
  if (eng.runState().m_firstPlacement) eng.runState().m_processNote = note;
}

bool IsProcessNoteSet(const Eng& eng) { return eng.runState().m_processNote != 0; }

void AddElapsedClock(Eng& eng, bool skipPause) {
  RunState& state = eng.runState();
  const int64_t now = ClockMilliseconds();
  // Moves the start by the length of the pause, which needs the old end before the next line
  // overwrites it. With start 100, end 150 and now 180, the start becomes 130 and the step has
  // still used 50 ms.
  if (skipPause) state.m_stageStartClock += now - state.m_stageEndClock;
  state.m_stageEndClock = now;
}

void MarkProcessTimesNotRun(Eng& eng, RunStage stage) {
  const StageTime processes = ProcessesOf(stage);
  for (int process = processes.first; process <= processes.last; ++process)
    SetProcessTime(eng, process, c_processNotRun);
}

void SetProcessTime(Eng& eng, int process, int32_t ticks) { eng.runState().m_processTimes[process] = ticks; }

ProcessTime GetProcessTime(const Eng& eng, int process) {
  const int32_t ticks = eng.runState().m_processTimes[process];
  // A mark of -1 reads as 0 ticks, so it never lowers a sum.
  return {.ticks = std::max(ticks, 0), .notRun = ticks < 0};
}

StageTime SumProcessTimes(const Eng& eng, RunStage stage) {
  StageTime time = ProcessesOf(stage);
  for (int process = time.first; process <= time.last; ++process) time.ticks += GetProcessTime(eng, process).ticks;
  // The last process alone decides: times of 5, -1 and 7 for processes 1 to 3 give 12 ticks and a
  // stage that has run.
  time.notRun = GetProcessTime(eng, time.last).notRun;
  return time;
}

void PackAllFeatureParameters(Eng& eng) {
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) PackFeatureParameters(eng, iftr);
}

void DetectKind6Features(Eng& eng) {
  bool found = false;
  for (int iftr = 1; iftr <= FeatureCount(eng) && !found; ++iftr) {
    found = !IsFeaturePurged(eng, iftr) && IsSpecialArea(eng, iftr);
  }
  eng.runState().m_anyKind6Feature = found;
}

void UpdateRasterScoreSwitch(Eng& eng) {
  // Holds until a processed label disproves it, so a map without processed labels turns the switch
  // on.
  bool allInside = true;
  for (int ilab = 1; ilab <= LabelCount(eng) && allInside; ++ilab) {
    allInside = !IsLabelProcessed(eng, ilab) || StaysInsideArea(eng, ilab);
  }
  eng.runState().m_rastScoreSwitch = allInside;
}

bool AreaAndOtherFeaturesPresent(const Eng& eng) {
  const int32_t areas = eng.featureStore().m_numFtrsOfKind[PlacementKind::Area];
  return eng.quality().m_areaAndOthers && areas >= 1 && FeatureCount(eng) > areas;
}

void SetupStageSwitches(Eng& eng) {
  const int32_t streetLabels = eng.labelStore().m_numLabsOfKind[PlacementKind::Street];
  const bool anyStreet = streetLabels > 0;
  // Replaces all eight switches at once. With 10 labels, all of them street labels, diagonal stays
  // off; one label of another kind turns it on.
  eng.runState().m_stageSwitches = {.diagonal = LabelCount(eng) > streetLabels,
                                    .spacing = true,
                                    .repetition = MaxLabelsPerFeature(eng, LabelCountSource::Features) > 1,
                                    .wordSpacing = anyStreet,
                                    .buffer = true,
                                    .offsets = true,
                                    .clearance = anyStreet,
                                    .fitLimits = anyStreet};
}

void EnableCharacterAscents(Eng& eng) { SetExtentSwitch(eng, &RunState::m_chrAscents, true); }
void DisableCharacterAscents(Eng& eng) { SetExtentSwitch(eng, &RunState::m_chrAscents, false); }
void EnableCharacterDescents(Eng& eng) { SetExtentSwitch(eng, &RunState::m_chrDescents, true); }
void DisableCharacterDescents(Eng& eng) { SetExtentSwitch(eng, &RunState::m_chrDescents, false); }

double GetInvertedLabelTolerance(const Eng& eng) { return eng.options().m_invLabTolerance; }

BorderClass OutsideWeightClass(const Eng& eng) {
  const int32_t weight = eng.options().m_overlapBorder;
  if (weight < c_barrierBorderWeight) return BorderClass::Weighted;
  return weight == c_barrierBorderWeight ? BorderClass::Barrier : BorderClass::StrictBarrier;
}

int32_t OutsideWeightSwitch(const Eng& eng) {
  const int32_t weight = eng.options().m_overlapBorder;
  // A weight of 1001 reads as 1 between processes, so ask OutsideWeightClass for the barrier
  // classes.
  return CurrentProcess(eng) == ProcessNumber::None ? weight != 0 : weight;
}

}  // namespace pondra
