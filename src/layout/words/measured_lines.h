#pragma once

#include <cstdint>
#include <optional>

#include "geometry/path/polyline.h"
#include "geometry/path/polyline_measures.h"
#include "support/exact_memo.h"
#include "support/recent_entries.h"

namespace pondra {

/// A line on which words were measured lately. Each trial of a street label's place measures its words again, and on a
/// dense line a word covers hundreds of vertices.
/// It is kept under a copy that shares the points measured: a write to the working path leaves them to that copy.
struct MeasuredLine {
  int64_t numMeasured = 0;         ///< Points measured one by one on it so far.
  std::optional<LineTurns> turns;  ///< Made once the points measured outnumber the line's.
};
struct MeasuredLineMemo
    : KeyedMemo<SharedPointsKey, MeasuredLine, RecentEntries<MemoEntry<MeasuredLine, SharedPointsKey>, 4>, NoHash> {};

}  // namespace pondra
