#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/polyline.h"

namespace pondra {

/// The lines on which curved text is laid, addressed by slot number.
using WorkingPathSlots = std::array<Polyline, 27>;

/// The slot of the line that the label follows.
inline constexpr int c_basePathSlot = 1;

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

/// The trial position for which the slots of a street label were built last.
struct WorkingLabelState {
  int32_t label = 0;              ///< 0 for none.
  double g_workPathLength = 0.0;  ///< The length of the slot that was selected last.
};

/// The paths of the label that is being laid out.
struct WorkingPaths {
  WorkingPathSlots slots;
  OffsetPathCache offsetPaths;
  WorkingLabelState workingLabel;

  /// By how much a parallel is longer than its line up to each thousandth of the way. Rows 1 to 8.
  std::array<std::array<double, 1001>, 9> OffsetLengthTable{};
  int32_t m_offsetPathLabel = 0;  ///< The label for which that table was filled.

  /// Has the slots and the parallels built afresh for the next position.
  void ResetWorkingLabelState() {
    workingLabel.label = 0;
    for (OffsetPathCache::Entry& entry : offsetPaths.entries) entry.label = 0;
    offsetPaths.cursor = 0;
  }
};

}  // namespace pondra
