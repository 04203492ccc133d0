#pragma once

#include <array>
#include <cstdint>
#include <ctime>

#include "support/plain_mode.h"
#include "support/random.h"

namespace pondra {

class Eng;

/// The steps of a run, in their order.
enum class ProcessNumber : int32_t {
  None = 0,  ///< No step is running; the two opening brackets also work under it.
  ConnectFeatures = 1,
  EndConnection = 2,
  BeginPlacement = 3,
  LabelDimensions = 4,
  FilterFeatures = 5,
  FilterLabels = 6,
  RasteriseFeatures = 7,
  TrialPositions = 8,
  FilterTrialPositions = 9,
  OptimumPositions = 10,
  FilterOverlappingLabels = 11,
  FinalPositions = 12,
  EndPlacement = 13,
};

/// The two large stages of a run: processes 1 to 3, and 4 to 12.
enum class RunStage : int32_t { Connection = 1, Placement = 2 };

/// Which groups of a label's measures SelectCurrentLabel loads. Passes that only move labels switch some off.
struct StageSwitches {
  bool diagonal = false;     ///< 1: the ratio of height to width unit, and their diagonal.
  bool spacing = false;      ///< 2: character and line spacing.
  bool repetition = false;   ///< 3: the working values of features with several labels.
  bool wordSpacing = false;  ///< 4
  bool buffer = false;       ///< 5
  bool offsets = false;      ///< 6
  bool clearance = false;    ///< 7
  bool fitLimits = false;    ///< 8: the limits and steps of compression and reduction.
};

/// The switches and counters that hold for a whole run.
struct RunState {
  static constexpr int c_maxProcessCallId = 500;
  static constexpr int c_numTimedProcesses = 12;

  int32_t EngineErrorCode = 0;  ///< Other than 0, the remaining stages do nothing.
  ProcessNumber m_process = ProcessNumber::None;
  int32_t m_processNote = 0;        ///< An error number that a step leaves for the run report.
  bool m_firstPlacement = false;    ///< Steps may leave a note.
  int32_t m_placementRunCount = 0;  ///< Starts of the placement stage since the connection stage began.
  bool m_streetMode = false;        ///< Flagged labels are left out of the street routines. No stage turns it on.

  std::array<int32_t, c_maxProcessCallId + 1> m_processCallCounts{};  ///< By id, from 1.
  std::array<int32_t, c_numTimedProcesses + 1> m_processTimes{};      ///< Milliseconds by process, from 1; -1 not run.
  int64_t m_stageStartClock = 0;                                      ///< When the current step began, in milliseconds.
  int64_t m_stageEndClock = 0;                                        ///< When the last step ended.
  std::time_t m_runStartTime = 0;
  std::time_t m_runEndTime = 0;

  bool m_labelFlagsCached = false;  ///< The labels' cached flags are valid.
  bool m_chrAscents = false;        ///< A character's LOWER extent comes from its metrics; otherwise it is 0.
  bool m_chrDescents = false;       ///< A character's UPPER extent comes from its metrics; otherwise it is 1.
  StageSwitches m_stageSwitches;
  bool m_anyKind6Feature = false;  ///< Some feature is of kind 6.
  bool m_rastScoreSwitch = false;  ///< Every label lies plainly inside an area, so raster scoring can take a short cut.

  Random m_random{Random::c_defaultSeed};  ///< Every run draws the same numbers.

  /// Every shortcut that exists only for speed is bypassed: see docs/architecture.md. Read when the run starts.
  bool m_plain = PlainModeRequested();
};

/// Whether this run works every step the plain way, without the shortcuts that exist only for speed.
bool IsPlainRun(const Eng& eng);

/// The same, for routines that know no run.
Shortcuts RunShortcuts(const Eng& eng);

// Errors and counters.

void SetEngineErrorCode(Eng& eng, int32_t code);
bool IsEngineErrorSet(const Eng& eng);
void ClearErrorAndCallCounts(Eng& eng);

/// Clears the error code and counts a call of `id`, up to 999. An id outside 1..500 is not counted.
void CountProcessCall(Eng& eng, int id);

/// The step that is running.
ProcessNumber CurrentProcess(const Eng& eng);
void SetProcessNumber(Eng& eng, ProcessNumber process);

/// Ignored while m_firstPlacement is off.
void SetProcessNote(Eng& eng, int32_t note);
bool IsProcessNoteSet(const Eng& eng);

// Times.

/// The time of one process or of a stage, in milliseconds.
struct ProcessTime {
  int32_t ticks = 0;
  bool notRun = false;  ///< Of a stage: its last process has not run.
};

/// The time of a stage, and the numbers of its first and last process.
struct StageTime : ProcessTime {
  int first = 0;
  int last = 0;
};

/// Notes now as the end of the last step. With `skipPause`, the time since the previous end does not count towards the
/// current step.
void AddElapsedClock(Eng& eng, bool skipPause);
void MarkProcessTimesNotRun(Eng& eng, RunStage stage);

/// `process` is in 1..12.
void SetProcessTime(Eng& eng, int process, int32_t ticks);
ProcessTime GetProcessTime(const Eng& eng, int process);
StageTime SumProcessTimes(const Eng& eng, RunStage stage);

// Switches that follow from the input.

/// Packs the parameters of every feature.
void PackAllFeatureParameters(Eng& eng);

/// Sets m_anyKind6Feature from the features that are not purged.
void DetectKind6Features(Eng& eng);

/// Sets m_rastScoreSwitch: every label to be processed is inside an area, aligned simply and may not overrun it.
void UpdateRasterScoreSwitch(Eng& eng);

/// Whether area labels go first and the map has both areas and other features.
bool AreaAndOtherFeaturesPresent(const Eng& eng);

/// Turns on the stage switches that the map's kinds of label need.
void SetupStageSwitches(Eng& eng);

/// Each sets its switch and has every label's characters measured again.
void EnableCharacterAscents(Eng& eng);
void DisableCharacterAscents(Eng& eng);
void EnableCharacterDescents(Eng& eng);
void DisableCharacterDescents(Eng& eng);

// The options as the stages read them.

/// The reading angle, in degrees.
double GetInvertedLabelTolerance(const Eng& eng);

/// How the map's border stands in the way of labels.
enum class BorderClass : int32_t { Weighted = 0, Barrier = 1, StrictBarrier = 2 };

/// Weighted up to a border weight of 1000, Barrier at 1001, StrictBarrier above.
BorderClass OutsideWeightClass(const Eng& eng);

/// The border weight while a process runs; between processes only whether there is one, 1 or 0.
int32_t OutsideWeightSwitch(const Eng& eng);

}  // namespace pondra
