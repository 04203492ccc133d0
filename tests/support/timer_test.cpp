/*
 * Drives both timers by a clock set by hand and compares what they log, so no result depends on
 * real time. The tests share g_now and do not reset it, so only differences between readings may
 * count.
 */
#include "support/timer.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"

namespace pondra {
namespace {

using namespace testing;

int64_t g_now = 0;
int64_t TestClock() { return g_now; }

TEST(Timer, LogsItsTimeWhenItsScopeEndsIfItHasACategory) {
  const LogCapture log({u"Debug"});
  {
    const Timer silent(c_ticksPerSecond, TestClock);
    const Timer timer(LogCategory::Debug, "Load time =", "s", c_ticksPerSecond, TestClock);
    g_now += 61'500;
    EXPECT_EQ(silent.ElapsedSeconds(), 61.5);
  }
  EXPECT_EQ(log.Text(), "\nLoad time =\t61.500000\ts\t(1:1)");
}

TEST(IntervalTimer, AveragesTheIntervalsOverAllChecks) {
  const LogCapture log({u"Debug"});
  IntervalTimer timer(TestClock);
  LogLine(LogCategory::Debug, timer);
  // The first check only starts the measuring and its 100 counts as 0. The intervals 0, 8, 0, 8
  // have average 4, deviation 4 and maximum 8.
  for (const int wait : {100, 8, 0, 8}) {
    g_now += wait;
    timer.CheckInterval();
  }
  LogLine(LogCategory::Debug, timer);
  EXPECT_EQ(log.Text(),
            "\nIntervalStats\tNumChecks\t0\tAverage Interval\t0.000000\t"
            "StdDev  Interval\t0.000000\tMax     Interval\t0.000000\t"
            "\nIntervalStats\tNumChecks\t4\tAverage Interval\t4.000000\t"
            "StdDev  Interval\t4.000000\tMax     Interval\t8.000000\t");
}

}  // namespace
}  // namespace pondra
