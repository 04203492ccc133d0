#pragma once

#include <cstdint>
#include <string_view>

#include "engine/run/run_state.h"

namespace pondra {

/// The scope of one step of a run. A stage declares one on entry. It makes the step the current process, forgets the
/// working state of the last label at both ends, and on every way out writes the step's time to the log. A step that
/// ends normally also writes its block of the run report, which may halt the run.
class ProcessTimer {
 public:
  /// `name` must outlive the timer.
  ProcessTimer(Eng& eng, ProcessNumber process, std::string_view name);
  ~ProcessTimer() noexcept(false);

  ProcessTimer(const ProcessTimer&) = delete;
  ProcessTimer& operator=(const ProcessTimer&) = delete;

 private:
  void Start();
  void Stop();

  Eng& m_eng;
  ProcessNumber m_process;
  std::string_view m_name;
  int64_t m_startClock;
  int m_uncaughtExceptions;  ///< At the start: more at the end mean the step is being left by an exception.
};

/// Row `process`, 0..16, of StepNames: the title of a step in the run report, padded with blanks to 28 characters.
std::string_view StepName(int process);

}  // namespace pondra
