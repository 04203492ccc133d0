/*
 * Keeps the run's numbered counters: fills ranges, sets or counts single entries, and times steps
 * in place. A running stopwatch holds its start time in its own entry, so a reset of that range
 * loses it. GetRunStatistic and TimeRunStatistic index the array directly and need an entry that
 * exists.
 */
#include "engine/store/run_statistics.h"

#include <algorithm>

#include "engine/store/label_store.h"
#include "pondra/clock.h"

namespace pondra {
namespace {

void NoteInputCounts(Eng& eng) {
  RunStatistics& statistics = eng.runStatistics();
  int entry = 1;
  statistics[entry++] = FeatureCount(eng);
  statistics[entry++] = LabelCount(eng);
  // The entry number runs on, so the order of c_reportedKinds fixes the layout: the first kind
  // fills entries 3 and 4, the second 5 and 6.
  for (const PlacementKind kind : c_reportedKinds) {
    statistics[entry++] = eng.featureStore().m_numFtrsOfKind[kind];
    statistics[entry++] = eng.labelStore().m_numLabsOfKind[kind];
  }
}

}  // namespace

void ResetRunStatistics(Eng& eng, int from, int to, int32_t value) {
  RunStatistics& statistics = eng.runStatistics();
  const int last = std::min(to, RunStatistics::c_numEntries);
  for (int entry = std::max(from, 1); entry <= last; ++entry) statistics[entry] = value;
  // Must follow the loop, which would overwrite these counts. The test takes the bounds as passed,
  // not as clipped.
  if (from == 1 && to == c_lastStepStatistic) NoteInputCounts(eng);
}

void SetOrCountRunStatistic(Eng& eng, int entry, int32_t value, StatisticMode mode) {
  if (entry < 1 || entry > RunStatistics::c_numEntries) return;
  int32_t& statistic = eng.runStatistics()[entry];
  if (mode == StatisticMode::Set) {
    statistic = value;
  } else if (statistic < INT32_MAX) {
    ++statistic;
  }
}

int32_t GetRunStatistic(const Eng& eng, int entry) { return eng.runStatistics()[entry]; }

void TimeRunStatistic(Eng& eng, int entry, StatisticTiming timing) {
  int32_t& statistic = eng.runStatistics()[entry];
  // An entry keeps only the low 32 bits of the clock, which is enough for the difference.
  const int64_t start = timing == StatisticTiming::Start ? 0 : statistic;
  statistic = static_cast<int32_t>(ClockMilliseconds() - start);
}

}  // namespace pondra
