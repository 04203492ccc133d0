#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/path/polyline.h"
#include "geometry/path/polyline_measures.h"
#include "support/exact_memo.h"
#include "support/recent_entries.h"

namespace pondra {

/// How sharply one word of a street label bends, in degrees.
struct WordAngles {
  double bend = 0.0;  ///< The sharpest turn of the path under it.
  double layoutTurn = 0.0;
  double overlapTurn = 0.0;  ///< 90 for a word whose characters run into each other.
};

/// A line on which words were measured lately. Each trial of a street label's place measures its words again, and on a
/// dense line a word covers hundreds of vertices.
/// It is kept under a copy that shares the points measured: a write to the working path leaves them to that copy.
struct MeasuredLine {
  int64_t numMeasured = 0;         ///< Points measured one by one on it so far.
  std::optional<LineTurns> turns;  ///< Made once the points measured outnumber the line's.
};
using MeasuredLineMemo =
    KeyedMemo<SharedPointsKey, MeasuredLine, RecentEntries<MemoEntry<MeasuredLine, SharedPointsKey>, 4>, NoHash>;

/// The bends of the position that was measured last.
struct PartAngles {
  std::vector<WordAngles> g_partAngles;  ///< Entry 0 holds the largest of each angle, entry k those of word k.
  double g_maxBendAngle = 0.0;
  MeasuredLineMemo measuredLines;
};

}  // namespace pondra
