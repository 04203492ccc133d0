/*
 * Brackets a step of the run between a constructor and a destructor. Start makes the step current
 * and clears the working state; the destructor writes the step's report if no exception is under
 * way, and then Stop clears up and logs the time. Steps share the process number, the clocks and
 * the street mode in the run state.
 */
#include "engine/run/process_timer.h"

#include <array>
#include <exception>

#include "engine/eng.h"
#include "engine/run/working_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/run_statistics.h"
#include "engine/store/status_log.h"
#include "pondra/clock.h"
#include "support/log.h"
#include "support/timer.h"

namespace pondra {
namespace {

constexpr int64_t c_secondsPerMinute = 60;

constexpr std::array<std::string_view, 17> StepNames = {
    "LOAD FEATURES AND LABELS    ", "CONNECT LINE FEATURES       ", "EXTRACT LAND/SEA AREAS      ",
    "EXTRACT LABELS              ", "GET LABELS DIMENSIONS       ", "FILTER FEATURES             ",
    "FILTER LABELS               ", "RASTERISE FEATURES          ", "GET LABELS TRIAL POSITIONS  ",
    "FILTER LABEL TRIAL POSITIONS", "GET LABELS OPTIMUM POSITION ", "FILTER OVERLAPPING LABELS   ",
    "GET LABELS FINAL POSITION   ", "CONNECT FEATURES OL         ", "GENERATE KEYS               ",
    "GENERATE LISTS              ", "GENERATE INSETS             ",
};

}  // namespace

ProcessTimer::ProcessTimer(Eng& eng, ProcessNumber process, std::string_view name)
    : m_eng(eng),
      m_process(process),
      m_name(name),
      m_startClock(ClockMilliseconds()),
      m_uncaughtExceptions(std::uncaught_exceptions()) {
  Start();
}

// The report may throw to halt the run, and a destructor that is noexcept by default would end the
// program instead.
ProcessTimer::~ProcessTimer() noexcept(false) {
  // The step is closed even when its report halts the run.
  struct StopOnExit {
    ProcessTimer& timer;
    ~StopOnExit() { timer.Stop(); }
  } const stop{*this};
  // Comparing with the count at the start, not with zero, keeps this right for a timer created
  // during unwinding: 1 then and 1 now is a normal end, 2 now is not. The report comes before
  // Stop, while this step is still the current process.
  if (std::uncaught_exceptions() == m_uncaughtExceptions) m_eng.stepEndWriter()(m_eng, m_process);
}

void ProcessTimer::Start() {
  SetProcessNumber(m_eng, m_process);
  // Timers of other steps leave the statistics as they are.
  if (m_process == ProcessNumber::ConnectFeatures) ResetRunStatistics(m_eng, 1, c_lastStepStatistic, 0);
  m_eng.runState().m_stageStartClock = ClockMilliseconds();
  ResetWorkingState(m_eng);
}

void ProcessTimer::Stop() {
  // Measured from the timer's own start, so another timer that overwrites m_stageStartClock does
  // not distort it.
  const int64_t ticks = ClockMilliseconds() - m_startClock;
  RunState& state = m_eng.runState();
  if (m_process > ProcessNumber::BeginPlacement) LogLabelStatus(m_eng);
  // From FinalPositions on, the mode outlasts the step.
  if (m_process < ProcessNumber::FinalPositions) state.m_streetMode = false;
  ResetWorkingState(m_eng);
  state.m_stageEndClock = ClockMilliseconds();
  SetProcessNumber(m_eng, ProcessNumber::None);

  // The state is already reset by now, so leaving early costs only the log line.
  if (!SelectLogCategory(LogCategory::Statistic)) return;
  const int64_t wholeSeconds = ticks / c_ticksPerSecond;
  // A step of 75.5 seconds shows as 75.5s and (1:15); seconds are not padded, so 65 give 1:5.
  LogStream() << m_process << "\t" << m_name << "\t" << static_cast<double>(ticks) / c_ticksPerSecond << "s\t("
              << wholeSeconds / c_secondsPerMinute << ":" << wholeSeconds % c_secondsPerMinute << ")\t#TrlPsn\t"
              << CountAllTrialPositions(m_eng) << "\t";
}

// A number outside the table throws std::out_of_range.
std::string_view StepName(int process) { return StepNames.at(process); }

}  // namespace pondra
