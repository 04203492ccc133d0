#include "engine/paths/working_paths.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "engine/paths/chord_cursor.h"
#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/path/offset.h"
#include "geometry/path/simplify.h"
#include "support/bit_key.h"
#include "support/log.h"
#include "support/numeric.h"
#include "support/percent.h"

namespace pondra {
namespace {

/// Whether a parallel is wanted with the points of its line that it was made from.
enum class Origins : bool { Unwanted, Wanted };

/// A wiggle of less than this share of a character's width does not show in the text.
constexpr double c_simplifyTolerance = 0.2;
constexpr uint32_t c_debugPathColour = 255;

/// `origins` holds, for each point of the parallel, the point of the line that it was made from.
void FillOffsetLengthRow(OffsetLengthRow& row, const Polyline& parallel, const Polyline& origins) {
  row.fill(0.0);
  const double lineLength = PolylineLength(origins);
  if (lineLength == 0.0) return;

  const int numEntries = static_cast<int>(row.size());
  const double entriesPerUnit = (numEntries - 1) / lineLength;
  int fromEntry = 0;
  double fromGain = 0.0;
  for (int point = 1; point < origins.Size(); ++point) {
    const double along = origins.CumulativeLengths()[point];
    const double gain = parallel.CumulativeLengths()[point] - along;
    const int toEntry = point + 1 < origins.Size() ? TruncateToInt(along * entriesPerUnit) : numEntries;
    for (int entry = fromEntry; entry < toEntry; ++entry) {
      row[entry] = fromGain + (entry - fromEntry) * (gain - fromGain) / (toEntry - fromEntry);
    }
    fromEntry = toEntry;
    fromGain = gain;
  }
  row.back() = fromGain;
}

// What the memo of parallels holds at most: enough for the lines of a stacked text at each step of a push.
constexpr size_t c_mostMemoParallels = 1024;
constexpr int64_t c_mostMemoPoints = int64_t{1} << 20;
/// How many of the parallels made last are looked at for one of a line that shares its points.
constexpr int c_parallelsOfSharedLine = 16;

void MakeParallel(ParallelMemo::Entry& entry, Origins origins) {
  if (origins == Origins::Wanted) {
    entry.parallel = OffsetPolyline(entry.line, entry.distance, entry.origins);
  } else {
    entry.parallel = OffsetPolyline(entry.line, entry.distance);
  }
  entry.hasOrigins = origins == Origins::Wanted;
  entry.lengthRow.reset();
}

uint64_t ParallelKey(const Polyline& line, double distance) {
  return BitHasher().Add(Bits(distance)).AddRun(std::span<const Point2D>(line.points())).Result();
}

using Entry = ParallelMemo::Entry;
constexpr uint32_t c_noPlace = ParallelMemo::c_noPlace;

void Unchain(ParallelMemo& memo, uint32_t place) {
  Entry& entry = memo.entries[place];
  (entry.older == c_noPlace ? memo.oldest : memo.entries[entry.older].newer) = entry.newer;
  (entry.newer == c_noPlace ? memo.newest : memo.entries[entry.newer].older) = entry.older;
  entry.older = entry.newer = c_noPlace;
}

void ChainAsNewest(ParallelMemo& memo, uint32_t place) {
  Entry& entry = memo.entries[place];
  entry.older = memo.newest;
  entry.newer = c_noPlace;
  (memo.newest == c_noPlace ? memo.oldest : memo.entries[memo.newest].newer) = place;
  memo.newest = place;
}

/// Forgets the entry at `place`, into which the last entry moves.
void DropEntry(ParallelMemo& memo, uint32_t place) {
  const auto forget = [&memo](uint32_t at) {
    auto [first, last] = memo.places.equal_range(memo.entries[at].key);
    while (first->second != at) ++first;
    memo.places.erase(first);
  };
  forget(place);
  Unchain(memo, place);
  memo.numPoints -= memo.entries[place].line.Size();
  const auto lastPlace = static_cast<uint32_t>(memo.entries.size() - 1);
  if (place != lastPlace) {
    forget(lastPlace);
    const Entry& last = memo.entries[lastPlace];
    const uint32_t older = last.older;
    const uint32_t newer = last.newer;
    memo.entries[place] = std::move(memo.entries.back());
    (older == c_noPlace ? memo.oldest : memo.entries[older].newer) = place;
    (newer == c_noPlace ? memo.newest : memo.entries[newer].older) = place;
    memo.places.emplace(memo.entries[place].key, place);
  }
  memo.entries.pop_back();
}

/// The parallel of `line` at `distance`, from the memo when it was made lately.
Entry& ParallelOf(ParallelMemo& memo, const Polyline& line, double distance, Origins origins) {
  ++memo.uses;
  const auto take = [&memo, origins](uint32_t place) -> Entry& {
    Entry& entry = memo.entries[place];
    if (origins == Origins::Wanted && !entry.hasOrigins) MakeParallel(entry, origins);
    entry.lastUse = memo.uses;
    Unchain(memo, place);
    ChainAsNewest(memo, place);
    return entry;
  };
  // The parallels of the line in hand are among the last made, and that line shares its points with theirs: no need
  // to read all of them.
  uint32_t place = memo.newest;
  for (int tried = 0; tried < c_parallelsOfSharedLine && place != c_noPlace; ++tried) {
    const Entry& entry = memo.entries[place];
    if (entry.line.SharesPointsWith(line) &&
        std::bit_cast<uint64_t>(entry.distance) == std::bit_cast<uint64_t>(distance)) {
      return take(place);
    }
    place = entry.older;
  }
  const uint64_t key = ParallelKey(line, distance);
  for (auto [found, last] = memo.places.equal_range(key); found != last; ++found) {
    Entry& entry = memo.entries[found->second];
    if (std::bit_cast<uint64_t>(entry.distance) == std::bit_cast<uint64_t>(distance) &&
        SameBits(entry.line.points(), line.points())) {
      return take(found->second);
    }
  }
  while (!memo.entries.empty() &&
         (memo.entries.size() >= c_mostMemoParallels || memo.numPoints + line.Size() > c_mostMemoPoints)) {
    DropEntry(memo, memo.oldest);
  }
  place = static_cast<uint32_t>(memo.entries.size());
  memo.places.emplace(key, place);
  Entry& made = memo.entries.emplace_back();
  made.key = key;
  made.line = line;
  made.distance = distance;
  made.lastUse = memo.uses;
  ChainAsNewest(memo, place);
  MakeParallel(made, origins);
  memo.numPoints += line.Size();
  return made;
}

WorkingPosition WorkingPositionOf(const Eng& eng, int ilab, int ipos, const PathOverrun& overrun) {
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  return {std::abs(layout.off), overrun, layout.sSSplId, layout.crvTextMode, layout.ReduceLeading};
}

}  // namespace

double SimplifyTolerance(const Eng& eng, int ilab) { return c_simplifyTolerance * Lab_FontWordSpacing(eng, ilab); }

const Polyline& WorkingPath(const Eng& eng, int slot) { return eng.workingPaths().slots[slot]; }

void CopyWorkingPath(Eng& eng, int destination, int source, double percent) {
  Polyline& copy = eng.workingPaths().slots[destination];
  copy = WorkingPath(eng, source);
  const double cut = FromPercent(PolylineLength(copy) * percent);
  eng.chordCursor().g_chordStart.distance = cut;
  TrimPolylineEnds(copy, cut, 0.0);
}

void ReverseWorkingPath(Eng& eng, int source, int destination) {
  WorkingPaths& paths = eng.workingPaths();
  const Polyline& line = paths.slots[source];
  if (IsPlainRun(eng) || line.Size() <= 2) {
    AssignReversedPath(line, paths.slots[destination]);
    return;
  }
  // A line reversed twice is the line again.
  ReversedLineMemo& memo = paths.reversedLines;
  for (const ReversedLine& entry : memo.entries()) {
    if (line.SharesPointsWith(entry.line)) {
      paths.slots[destination] = entry.reversed;
      return;
    }
    if (line.SharesPointsWith(entry.reversed)) {
      paths.slots[destination] = entry.line;
      return;
    }
  }
  ReversedLine made{.line = line, .reversed = {}};
  AssignReversedPath(line, made.reversed);
  paths.slots[destination] = made.reversed;
  memo.Keep(std::move(made));
}

void AssignReversedPath(const Polyline& source, Polyline& destination) {
  const std::vector<Point2D>& points = source.points();
  destination = Polyline(std::vector<Point2D>(points.rbegin(), points.rend()));
}

void SimplifyWorkingPath(Eng& eng, int slot, int ilab) {
  Polyline& path = eng.workingPaths().slots[slot];
  const double tolerance = SimplifyTolerance(eng, ilab);
  const Shortcuts shortcuts = RunShortcuts(eng);
  if (path.Size() <= 2) {
    SimplifyPolyline(path, tolerance, shortcuts);
    return;
  }
  SimplifiedLineMemo& memo = eng.workingPaths().simplifiedLines;
  BitKey key;
  key.AddRun(std::span<const Point2D>(path.points())).Add(tolerance);
  if (const Polyline* const kept = memo.Find(key, shortcuts)) {
    path = *kept;
    return;
  }
  // The line is kept only once it is simplified: a stop in between leaves no entry without its result.
  SimplifyPolyline(path, tolerance, shortcuts);
  memo.Keep(std::move(key), path, shortcuts);
}

void OffsetWorkingPath(Eng& eng, int destination, int source, int ilab, double distance, int tableRow) {
  WorkingPaths& paths = eng.workingPaths();
  Polyline& parallel = paths.slots[destination];
  const double tolerance = SimplifyTolerance(eng, ilab);
  if (IsPlainRun(eng)) {
    Polyline made;
    if (tableRow != 0) {
      Polyline origins;
      made = OffsetPolyline(paths.slots[source], distance, origins, Shortcuts::Bypass);
      FillOffsetLengthRow(paths.OffsetLengthTable[tableRow], made, origins);
    } else {
      made = OffsetPolyline(paths.slots[source], distance, Shortcuts::Bypass);
    }
    SimplifyPolyline(made, tolerance, Shortcuts::Bypass);
    parallel = std::move(made);
  } else {
    ParallelMemo::Entry& made =
        ParallelOf(paths.parallels, paths.slots[source], distance, tableRow == 0 ? Origins::Unwanted : Origins::Wanted);
    if (tableRow != 0) {
      if (!made.lengthRow) FillOffsetLengthRow(made.lengthRow.emplace(), made.parallel, made.origins);
      paths.OffsetLengthTable[tableRow] = *made.lengthRow;
    }
    if (!made.simplified || std::bit_cast<uint64_t>(made.simplifiedTolerance) != std::bit_cast<uint64_t>(tolerance)) {
      made.simplified = made.parallel;
      SimplifyPolyline(*made.simplified, tolerance, Shortcuts::Take);
      made.simplifiedTolerance = tolerance;
    }
    parallel = *made.simplified;
  }

  if (IsLogCategoryEnabled(LogCategory::PlotStreetCurves)) DebugDrawPolyline(eng, parallel, c_debugPathColour, 0.0);
  if (!IsLaidAlongStreet(eng, ilab)) paths.ResetWorkingLabelState();
}

void SetWorkingLabelPosition(Eng& eng, int ilab, int ipos, const PathOverrun& overrun) {
  if (ilab == 0) {
    eng.workingPaths().ResetWorkingLabelState();
    return;
  }
  WorkingLabelState& working = eng.workingPaths().workingLabel;
  working.label = ilab;
  if (!IsLaidAlongStreet(eng, ilab)) return;
  working.position = WorkingPositionOf(eng, ilab, ipos, overrun);
  working.groupBuilt = {};
}

bool IsWorkingPositionChanged(const Eng& eng, int ilab, int ipos, const PathOverrun& overrun) {
  if (ipos == 0 || !PositionAt(eng, ilab, ipos).layout.Exists()) return true;
  const WorkingLabelState& working = eng.workingPaths().workingLabel;
  return working.label != ilab || working.position != WorkingPositionOf(eng, ilab, ipos, overrun);
}

}  // namespace pondra
