#pragma once

#include <cstdint>
#include <iosfwd>

#include "pondra/clock.h"
#include "support/log.h"

namespace pondra {

/// The clock's ticks are milliseconds: this divisor makes a timer report seconds.
inline constexpr uint32_t c_ticksPerSecond = 1000;

/// Measures the time since it was made. Given a category, it writes that time to the log when its scope ends:
///
///     const Timer timer(LogCategory::Statistic, "CalcSlopes time =", "s");
class Timer {
 public:
  using Clock = int64_t (*)();

  /// A timer that writes nothing. `divisor` is the number of ticks in the unit it reports.
  explicit Timer(uint32_t divisor = c_ticksPerSecond, Clock clock = ClockMilliseconds)
      : Timer(LogCategory::None, "", "", divisor, clock) {}

  /// `label` goes before the time and `unit` after it. Both must outlive the timer.
  Timer(LogCategory category, const char* label, const char* unit, uint32_t divisor = c_ticksPerSecond,
        Clock clock = ClockMilliseconds)
      : m_clock(clock), m_start(clock()), m_category(category), m_label(label), m_unit(unit), m_divisor(divisor) {}

  ~Timer() { LogElapsedTime(); }

  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  /// The time since the start in the timer's unit: seconds, unless it was given another divisor.
  double ElapsedSeconds() const { return static_cast<double>(m_clock() - m_start) / m_divisor; }

 private:
  void LogElapsedTime() const;

  Clock m_clock;
  int64_t m_start;
  LogCategory m_category;
  const char* m_label;
  const char* m_unit;
  uint32_t m_divisor;
};

/// Writes the elapsed time.
std::ostream& operator<<(std::ostream& stream, const Timer& timer);

/// Gathers statistics of the milliseconds between repeated checks.
class IntervalTimer {
 public:
  explicit IntervalTimer(Timer::Clock clock = ClockMilliseconds) : m_timer(1, clock) {}

  /// Counts a check. The first one only marks where the first interval begins.
  void CheckInterval();

  /// Writes the number of checks, then mean, standard deviation and maximum of the intervals, separated by tabs. The
  /// mean is taken over the checks, of which there is one more than intervals. Before any check all are 0.
  std::ostream& IntervalStats(std::ostream& stream) const;

 private:
  Timer m_timer;
  int32_t m_count = 0;
  double m_last = 0.0;
  double m_sum = 0.0;
  double m_sumOfSquares = 0.0;
  double m_maximum = 0.0;
};

inline std::ostream& operator<<(std::ostream& stream, const IntervalTimer& timer) {
  return timer.IntervalStats(stream);
}

}  // namespace pondra
