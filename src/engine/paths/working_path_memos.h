#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/paths/working_path_state.h"
#include "geometry/index/ordered_box_tree.h"
#include "geometry/path/polyline.h"
#include "support/bit_key.h"
#include "support/exact_memo.h"
#include "support/recent_entries.h"

namespace pondra {

/// A line and a distance, which are all that a parallel depends on.
struct ParallelKey {
  Polyline line;
  double distance = 0.0;

  /// The same bits of the distance and of every point of the line.
  friend bool operator==(const ParallelKey& key, const ParallelKey& other) {
    return SameBits(key.distance, other.distance) && SameBits(key.line.points(), other.line.points());
  }
};
/// A line asked about that shares its points with the key's, and the very same distance.
struct SharedParallelProbe {
  const Polyline& line;
  double distance = 0.0;

  friend bool operator==(const ParallelKey& key, const SharedParallelProbe& probe) {
    return key.line.SharesPointsWith(probe.line) && SameBits(key.distance, probe.distance);
  }
};
struct ParallelKeyHash {
  uint64_t operator()(const ParallelKey& key) const;
};

/// A parallel of a line, and what was asked of it.
struct Parallel {
  Polyline parallel;
  Polyline origins;         ///< For each point of the parallel, the point of the line that it was made from.
  bool hasOrigins = false;  ///< Made only when asked for.
  std::optional<OffsetLengthRow> lengthRow;  ///< What the parallel gains on its line, once asked for.
  std::optional<Polyline> simplified;        ///< The parallel simplified at the tolerance below, once asked for.
  double simplifiedTolerance = 0.0;
};
using KeptParallel = MemoEntry<Parallel, ParallelKey>;
/// The points of the line that a parallel was made of.
struct ParallelLinePoints {
  size_t operator()(const KeptParallel& kept) const { return static_cast<size_t>(kept.key.line.Size()); }
};
/// What the memo of parallels holds at most: enough for the lines of a stacked text at each step of a push.
inline constexpr size_t c_mostMemoParallels = 1024;
inline constexpr size_t c_mostMemoParallelPoints = size_t{1} << 20;

/// Parallels made lately, those used longest ago handed on first. A label that is pushed out step by step, once for
/// each justification and again in each sweep of its offsets, asks for the same ones over and over. Found by hash: a
/// search of all entries for each parallel took longer than the parallels for a text tried on many curves.
using ParallelMemo =
    KeyedMemo<ParallelKey, Parallel,
              RecentBudgetEntries<KeptParallel, ParallelLinePoints, c_mostMemoParallelPoints, c_mostMemoParallels>,
              ParallelKeyHash>;

/// Lines simplified lately, with what simplifying them gave, kept under the bits of the line and the tolerance for the
/// whole run. A street is simplified whenever it is taken up again for another trial, in every stage, and a long jagged
/// one takes far longer to simplify than to lay a text along.
using SimplifiedLineMemo = RecentMemo<Polyline, 4>;

/// Which way lately turned lines read, kept under the bits of the line, the label's keep-upright and script settings
/// and the inverted-label tolerance, which are all that the test of a segment reads besides the segment. Turning a
/// line reads the direction of each of its segments, and a street is turned whenever it is taken up again for another
/// trial.
using ReadingWayMemo = LastMemo<bool, 4>;

/// Streets made ready lately: the slots 0 to 3 that taking up a street for its text fills, kept under all that they
/// are made from besides the label's feature: its line, by its stamp, and the label's settings. The labels repeated
/// along a long street each take it up again for every trial, and each time the line was copied, turned, simplified,
/// trimmed and reversed anew.
using StreetPathsMemo = RecentMemo<std::array<Polyline, 4>, 4>;

/// Lines lately taken up whole, as their features have them, kept under the feature and the stamp of its vertices when
/// they were taken. A label takes up its line again for every trial and every test of overlap, and a copy that shares
/// the points also shares their lengths, which a long line would otherwise have measured anew each time.
using WholeLineMemo = RecentMemo<Polyline, 4>;

/// The boxes of the segments of long lines lately taken up whole, for the horizontal positions beside them: each such
/// position counts the segments of its line that run through its box, and along a long line most of them lie far away.
/// The box of segment i runs from vertex i to vertex i + 1. The key's copy of the line keeps anybody from writing its
/// points in place while they are kept.
using SegmentBoxesMemo =
    KeyedMemo<SharedPointsKey, OrderedBoxTree, RecentEntries<MemoEntry<OrderedBoxTree, SharedPointsKey>, 2>, NoHash>;

/// The last eight lines reversed, each kept as two entries in turn: the reverse under the line, and the line under the
/// reverse, since a line reversed twice is the line again. The paths of a street are reversed for every trial position.
using ReversedLineMemo =
    KeyedMemo<SharedPointsKey, Polyline, LastEntries<MemoEntry<Polyline, SharedPointsKey>, 2 * 8>, NoHash>;

/// The memos of the lines made from the working paths.
struct WorkingPathMemos {
  ParallelMemo parallels;
  SimplifiedLineMemo simplifiedLines;
  ReadingWayMemo readingWays;
  StreetPathsMemo streetPaths;
  WholeLineMemo wholeLines;
  SegmentBoxesMemo segmentBoxes;
  ReversedLineMemo reversedLines;
};

}  // namespace pondra
