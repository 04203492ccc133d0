#pragma once

#include <cstdint>
#include <string_view>

#include "support/log.h"

// What a run is reckoned to need of memory, in bytes. The figures decide the size of the rasters, and with it where
// labels go, so they are the same on every machine and do not follow the real sizes of the records.

namespace pondra {

inline constexpr double c_memTot = 2147483647.0;      ///< The most that a run counts on.
inline constexpr double c_memProg = 220.0 * 1048576;  ///< Set aside for the engine itself.
inline constexpr double c_memPerFeature = 216.0;
inline constexpr double c_memPerLabel = 344.0;
inline constexpr int64_t c_memPerVertex = 16;
inline constexpr int32_t c_memPerCell = 4;  ///< Of both rasters together.
inline constexpr double c_maxTrlPsnSize = 224.0;

/// The machine's memory plus the registry's "MaxVirtualMemory", but no more than c_memTot.
double AvailableMemory();

/// Writes the figures of one calculation to the statistics, a line for each.
struct FigureLog {
  std::string_view heading;

  void operator()(std::string_view name, const auto& value) const {
    LogLine(LogCategory::Statistic, heading, "\t", name, "\t", value, "\t");
  }
};

}  // namespace pondra
