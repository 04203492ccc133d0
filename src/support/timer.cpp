/*
 * Reports the time a clock has counted, and folds the gaps between repeated checks into running
 * sums and a maximum, from which the statistics are worked out only when written.
 */
#include "support/timer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace pondra {
namespace {

constexpr int64_t c_secondsPerMinute = 60;

}  // namespace

void Timer::LogElapsedTime() const {
  if (m_category == LogCategory::None) return;
  const int64_t ticks = m_clock() - m_start;
  // Independent of the timer's divisor: 125000 ticks are 125 seconds, logged as (2:5), without a
  // leading zero.
  const int64_t wholeSeconds = ticks / c_ticksPerSecond;
  LogLine(m_category, m_label, '\t', static_cast<double>(ticks) / m_divisor, '\t', m_unit, "\t(",
          wholeSeconds / c_secondsPerMinute, ':', wholeSeconds % c_secondsPerMinute, ')');
}

std::ostream& operator<<(std::ostream& stream, const Timer& timer) { return stream << timer.ElapsedSeconds(); }

void IntervalTimer::CheckInterval() {
  ++m_count;
  const double now = m_timer.ElapsedSeconds();
  if (m_last != 0.0) {
    const double interval = now - m_last;
    m_sum += interval;
    m_sumOfSquares += interval * interval;
    m_maximum = std::max(m_maximum, interval);
  }
  m_last = now;
}

std::ostream& IntervalTimer::IntervalStats(std::ostream& stream) const {
  const double checks = std::max(m_count, 1);
  // Mean of the squares less the square of the mean. Three checks with intervals 10 and 20 give
  // 500 / 3 - 900 / 9, about 66.7.
  const double variance = m_sumOfSquares / checks - m_sum * m_sum / (checks * checks);
  stream << "IntervalStats\tNumChecks\t" << m_count << '\t';
  stream << "Average Interval\t" << m_sum / checks << '\t';
  stream << "StdDev  Interval\t" << std::sqrt(variance) << '\t';
  return stream << "Max     Interval\t" << m_maximum << '\t';
}

}  // namespace pondra
