#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/path/polyline.h"
#include "support/held_apart.h"

namespace pondra {

/// The lines on which curved text is laid, addressed by slot number.
using WorkingPathSlots = std::array<Polyline, 27>;

/// The slot of the line that the label follows.
inline constexpr int c_basePathSlot = 1;

/// Places on a path are percentages of its length.
inline constexpr double c_middlePercent = 50.0;

/// A path of fewer points is straight.
inline constexpr int c_leastPointsOfBend = 3;

/// By how much a parallel is longer than its line, up to each thousandth of the way.
using OffsetLengthRow = std::array<double, 1001>;

/// The last few parallels made of street lines.
struct OffsetPathCache {
  struct Entry {
    int32_t label = 0;  ///< 0 for an empty entry.
    double offset = 0.0;
    Polyline path;
  };

  std::array<Entry, 10> entries;
  int32_t cursor = 0;  ///< The entry written last, from 1.
};

/// The memos of the lines made from the working paths: their parallels, simplified, turned and reversed forms.
struct WorkingPathMemos;

/// The ends of its line that a street label runs beyond. Each mode has a group of six slots, from 6 x mode + 1.
enum class OverrunMode : int8_t { None = 0, Start = 1, Finish = 2, Both = 3 };

/// By how much the paths of a street label reach beyond its line.
struct PathOverrun {
  double freeStart = 0.0;
  double freeFinish = 0.0;
  OverrunMode mode = OverrunMode::None;

  friend bool operator==(const PathOverrun&, const PathOverrun&) = default;
};

/// All that the paths of a street label take from a trial position.
struct WorkingPosition {
  double offset = 0.0;  ///< The magnitude of `off`.
  PathOverrun overrun;
  int8_t sSSplId = 0;
  int8_t crvTextMode = 0;
  bool ReduceLeading = false;

  friend bool operator==(const WorkingPosition&, const WorkingPosition&) = default;
};

/// The label whose line is in slot 1 and, for a street label, the trial position for which its slots were built last.
struct WorkingLabelState {
  int32_t label = 0;  ///< 0 for none.
  WorkingPosition position;
  std::array<bool, 4> groupBuilt{};  ///< By overrun mode.
  int32_t slotBase = 0;              ///< The group in use begins behind this slot.
  double g_workPathLength = 0.0;     ///< The length of the slot that was selected last.
};

/// The paths of the label that is being laid out.
struct WorkingPaths {
  WorkingPaths();
  WorkingPaths(const WorkingPaths&);
  WorkingPaths(WorkingPaths&&);
  WorkingPaths& operator=(const WorkingPaths&);
  WorkingPaths& operator=(WorkingPaths&&);
  ~WorkingPaths();

  WorkingPathSlots slots;
  OffsetPathCache offsetPaths;
  HeldApart<WorkingPathMemos> memos;
  WorkingLabelState workingLabel;

  std::array<OffsetLengthRow, 9> OffsetLengthTable{};  ///< Rows 1 to 8.
  int32_t m_offsetPathLabel = 0;                       ///< The label for which that table was filled.

  /// Has the slots and the parallels built afresh for the next position.
  void ResetWorkingLabelState() {
    workingLabel.label = 0;
    for (OffsetPathCache::Entry& entry : offsetPaths.entries) entry.label = 0;
    offsetPaths.cursor = 0;
  }
};

}  // namespace pondra
