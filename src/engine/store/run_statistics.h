#pragma once

#include <array>
#include <cstdint>

namespace pondra {

class Eng;

/// The counts that the stages leave for the report, by entry number from 1. Entries 1 to 12 describe the input: its
/// features and labels, and then those of each placement kind.
struct RunStatistics {
  static constexpr int c_numEntries = 10000;

  int32_t& operator[](int entry) { return m_runStatistics[entry]; }
  int32_t operator[](int entry) const { return m_runStatistics[entry]; }

  std::array<int32_t, c_numEntries + 1> m_runStatistics{};
};

/// The entries that belong to the step that is running.
inline constexpr int c_firstStepStatistic = 1001;
inline constexpr int c_lastStepStatistic = 5000;

/// Gives a value to those of the entries `from` to `to` that exist. Clearing exactly the entries 1 to
/// `c_lastStepStatistic` also notes the counts of the input.
void ResetRunStatistics(Eng& eng, int from, int to, int32_t value);

enum class StatisticMode { Set = 1, Count = 2 };

/// Stores `value`, or adds 1 as far as 32 bits allow. An entry that does not exist is ignored.
void SetOrCountRunStatistic(Eng& eng, int entry, int32_t value, StatisticMode mode);

int32_t GetRunStatistic(const Eng& eng, int entry);

enum class StatisticTiming { Start = 1, Stop = 2 };

/// Uses an entry as a stopwatch: once stopped, it holds the milliseconds since its start.
void TimeRunStatistic(Eng& eng, int entry, StatisticTiming timing);

}  // namespace pondra
