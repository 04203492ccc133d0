/*
 * Derives one working path from another: trimmed, reversed, simplified, or shifted sideways as a
 * parallel. Reversing, simplifying and offsetting first look in the memos that `WorkingPaths`
 * holds, make the line themselves on a miss, and then write the slot. The run's shortcut setting
 * goes into each look-up, and offsetting has a separate branch for when no memo entry is to be
 * had. The last two functions note the label and trial position for which the slots are built, and
 * compare a later position with it.
 */
#include "engine/paths/working_paths.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "engine/paths/chord_cursor.h"
#include "engine/paths/working_path_memos.h"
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

// Defaulted here because the header only declares `WorkingPathMemos`, whose definition this file
// includes.
WorkingPaths::WorkingPaths() = default;
WorkingPaths::WorkingPaths(const WorkingPaths&) = default;
WorkingPaths::WorkingPaths(WorkingPaths&&) = default;
WorkingPaths& WorkingPaths::operator=(const WorkingPaths&) = default;
WorkingPaths& WorkingPaths::operator=(WorkingPaths&&) = default;
WorkingPaths::~WorkingPaths() = default;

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
  // Both lines are read at the same index, so the parallel must still have one point for each
  // origin, as it has before it is simplified.
  for (int point = 1; point < origins.Size(); ++point) {
    const double along = origins.CumulativeLengths()[point];
    const double gain = parallel.CumulativeLengths()[point] - along;
    // The last point takes all remaining entries, whatever the rounding. Vertices that fall on the
    // same entry give an empty piece, which skips the division by zero below and still carries the
    // gain on.
    const int toEntry = point + 1 < origins.Size() ? TruncateToInt(along * entriesPerUnit) : numEntries;
    for (int entry = fromEntry; entry < toEntry; ++entry) {
      row[entry] = fromGain + (entry - fromEntry) * (gain - fromGain) / (toEntry - fromEntry);
    }
    fromEntry = toEntry;
    fromGain = gain;
  }
  // The last piece is divided by one more than its steps, so interpolation stops just short of the
  // full gain.
  row.back() = fromGain;
}

/// How many of the parallels used last are looked at for one of a line that shares its points.
constexpr int c_parallelsOfSharedLine = 16;

void MakeParallel(Parallel& made, const Polyline& line, double distance, Origins origins) {
  if (origins == Origins::Wanted) {
    made.parallel = OffsetPolyline(line, distance, made.origins);
  } else {
    made.parallel = OffsetPolyline(line, distance);
  }
  made.hasOrigins = origins == Origins::Wanted;
  made.lengthRow.reset();
}

/// The parallel of `line` at `distance`, from the memo when it was made lately; null when the shortcuts are bypassed.
Parallel* ParallelOf(ParallelMemo& memo, const Polyline& line, double distance, Origins origins, Shortcuts shortcuts) {
  // The parallels of the line in hand are among the last made, and that line shares its points with theirs: no need
  // to hash it.
  Parallel* found = memo.FindNewest(SharedParallelProbe{line, distance}, c_parallelsOfSharedLine, shortcuts);
  // Finds an equal line that holds its own copy of the points, by comparing bits.
  if (!found) found = memo.Find(ParallelKey{line, distance}, shortcuts);
  if (found) {
    // An entry first made without origins is remade in place once a table row needs them.
    if (origins == Origins::Wanted && !found->hasOrigins) MakeParallel(*found, line, distance, origins);
    return found;
  }
  Parallel* const made = memo.Keep({line, distance}, {}, shortcuts);
  if (made) MakeParallel(*made, line, distance, origins);
  return made;
}

WorkingPosition WorkingPositionOf(const Eng& eng, int ilab, int ipos, const PathOverrun& overrun) {
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  // With the sign of `off` dropped, positions at 5 and -5 that agree in the rest compare equal and
  // count as needing the same paths.
  return {std::abs(layout.off), overrun, layout.sSSplId, layout.crvTextMode, layout.ReduceLeading};
}

}  // namespace

uint64_t ParallelKeyHash::operator()(const ParallelKey& key) const {
  return BitHasher().Add(Bits(key.distance)).AddRun(std::span<const Point2D>(key.line.points())).Result();
}

double SimplifyTolerance(const Eng& eng, int ilab) { return c_simplifyTolerance * Lab_FontWordSpacing(eng, ilab); }

const Polyline& WorkingPath(const Eng& eng, int slot) { return eng.workingPaths().slots[slot]; }

void CopyWorkingPath(Eng& eng, int destination, int source, double percent) {
  Polyline& copy = eng.workingPaths().slots[destination];
  copy = WorkingPath(eng, source);
  const double cut = FromPercent(PolylineLength(copy) * percent);
  // Noted even when nothing is cut, so each copy overwrites the start of the chord cursor.
  eng.chordCursor().g_chordStart.distance = cut;
  TrimPolylineEnds(copy, cut, 0.0);
}

void ReverseWorkingPath(Eng& eng, int source, int destination) {
  WorkingPaths& paths = eng.workingPaths();
  const Polyline& line = paths.slots[source];
  // Lines this short are reversed directly, without a memo look-up.
  if (line.Size() <= 2) {
    AssignReversedPath(line, paths.slots[destination]);
    return;
  }
  ReversedLineMemo& memo = paths.memos->reversedLines;
  const Shortcuts shortcuts = RunShortcuts(eng);
  if (const Polyline* const kept = memo.Find(line, shortcuts)) {
    paths.slots[destination] = *kept;
    return;
  }
  const Polyline forward = line;  // The slot may be the destination.
  Polyline reversed;
  AssignReversedPath(forward, reversed);
  // Copied, not moved, as both entries below still need the reversed line.
  paths.slots[destination] = reversed;
  memo.Keep({forward}, reversed, shortcuts);
  memo.Keep({std::move(reversed)}, forward, shortcuts);
}

void AssignReversedPath(const Polyline& source, Polyline& destination) {
  const std::vector<Point2D>& points = source.points();
  // The new points are complete before the assignment, so source and destination may be the same
  // line.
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
  SimplifiedLineMemo& memo = eng.workingPaths().memos->simplifiedLines;
  // The key must be built before simplifying, which changes the path in place.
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
  const Shortcuts shortcuts = RunShortcuts(eng);
  // A table row needs the origins to measure the gain; without one they are not asked for.
  Parallel* const kept = ParallelOf(paths.memos->parallels, paths.slots[source], distance,
                                    tableRow == 0 ? Origins::Unwanted : Origins::Wanted, shortcuts);
  if (!kept) {
    // Built apart from the slots, so the source stays whole until the end even when it is also the
    // destination.
    Polyline made;
    if (tableRow != 0) {
      Polyline origins;
      made = OffsetPolyline(paths.slots[source], distance, origins, Shortcuts::Bypass);
      // The row is filled before simplifying, which may drop points and so break their pairing
      // with the origins.
      FillOffsetLengthRow(paths.OffsetLengthTable[tableRow], made, origins);
    } else {
      made = OffsetPolyline(paths.slots[source], distance, Shortcuts::Bypass);
    }
    SimplifyPolyline(made, tolerance, Shortcuts::Bypass);
    parallel = std::move(made);
  } else {
    if (tableRow != 0) {
      if (!kept->lengthRow) FillOffsetLengthRow(kept->lengthRow.emplace(), kept->parallel, kept->origins);
      paths.OffsetLengthTable[tableRow] = *kept->lengthRow;
    }
    // An entry keeps one simplified form only. Another tolerance replaces it, starting again from
    // the full parallel and not from the coarser line.
    if (!kept->simplified || !SameBits(kept->simplifiedTolerance, tolerance)) {
      kept->simplified = kept->parallel;
      SimplifyPolyline(*kept->simplified, tolerance, Shortcuts::Take);
      kept->simplifiedTolerance = tolerance;
    }
    parallel = *kept->simplified;
  }

  if (IsLogCategoryEnabled(LogCategory::PlotStreetCurves)) DebugDrawPolyline(eng, parallel, c_debugPathColour, 0.0);
  // This also empties the cache of street parallels, not just the working label.
  if (!IsLaidAlongStreet(eng, ilab)) paths.ResetWorkingLabelState();
}

void SetWorkingLabelPosition(Eng& eng, int ilab, int ipos, const PathOverrun& overrun) {
  if (ilab == 0) {
    eng.workingPaths().ResetWorkingLabelState();
    return;
  }
  WorkingLabelState& working = eng.workingPaths().workingLabel;
  working.label = ilab;
  // For other labels the position and the group marks keep their earlier values.
  if (!IsLaidAlongStreet(eng, ilab)) return;
  working.position = WorkingPositionOf(eng, ilab, ipos, overrun);
  // The groups were built for the earlier position, so all four count as unbuilt.
  working.groupBuilt = {};
}

bool IsWorkingPositionChanged(const Eng& eng, int ilab, int ipos, const PathOverrun& overrun) {
  // Position 0 is answered first, so it is never looked up.
  if (ipos == 0 || !PositionAt(eng, ilab, ipos).layout.Exists()) return true;
  const WorkingLabelState& working = eng.workingPaths().workingLabel;
  // The position is compared only when the label matches, and its offset and overruns must be
  // exactly equal, without a tolerance.
  return working.label != ilab || working.position != WorkingPositionOf(eng, ilab, ipos, overrun);
}

}  // namespace pondra
