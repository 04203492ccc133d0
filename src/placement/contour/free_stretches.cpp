/*
 * Searches the 101 percentage slots of a contour for a free stretch to lay a label in, from either
 * end. The caller owns the two sets that carry the state from call to call, one of taken slots and
 * one of tried slots. A search writes to the first set as it goes, so a run that it rejects stays
 * closed to later searches from both ends.
 */
#include "placement/contour/free_stretches.h"

#include <algorithm>

#include "placement/contour/contour_lines.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr NumberRange c_wholeContour{0, c_wholeContourPercent};

bool IsSet(const PercentSlots& slots, int percent) { return slots[static_cast<size_t>(percent)]; }

/// From the start of the contour, or from its end.
enum class SearchFrom : bool { Start, End };

/// The first run of free slots met from the chosen end. Some slot must be free.
NumberRange FirstFreeRun(const PercentSlots& placed, SearchFrom from) {
  // The caller checks that a slot is free; otherwise the first loop would index past the set.
  const int step = from == SearchFrom::Start ? 1 : -1;
  const int limit = from == SearchFrom::Start ? c_wholeContourPercent : 0;
  int near = from == SearchFrom::Start ? 0 : c_wholeContourPercent;
  while (IsSet(placed, near)) near += step;
  int far = near;
  while (far != limit && !IsSet(placed, far + step)) far += step;
  return {std::min(near, far), std::max(near, far)};
}

std::optional<NumberRange> FindFreeStretch(SearchFrom from, double intervalPercent, PercentSlots& placed,
                                           const PercentSlots& tried) {
  // Written as a negation so that NaN takes this branch too.
  if (!(intervalPercent > 0.0)) return (placed | tried).none() ? std::optional(c_wholeContour) : std::nullopt;

  while (!placed.all()) {
    const NumberRange run = FirstFreeRun(placed, from);
    // An interval of 6.9 gives a margin of 6: the run 20 to 40 shrinks to 26 to 34, while 20 to 30
    // becomes 26 to 24, which is empty and is passed over.
    const int margin = run == c_wholeContour ? 0 : TruncateToInt(intervalPercent);
    const NumberRange stretch{run.first + margin, run.last - margin};
    for (int percent = stretch.first; percent <= stretch.last; ++percent) {
      if (!IsSet(tried, percent)) return stretch;
    }
    // Closing the run is what makes the loop end.
    MarkPercents(placed, run);
  }
  return std::nullopt;
}

}  // namespace

void MarkPercents(PercentSlots& slots, NumberRange percents) {
  for (int percent = percents.first; percent <= percents.last; ++percent) slots.set(static_cast<size_t>(percent));
}

void MarkLabelPlaced(PercentSlots& placed, PercentSlots& tried, NumberRange stretch, size_t slot) {
  // Tested before the slot is set, or every stretch would be marked as tried.
  if (placed[slot]) MarkPercents(tried, stretch);
  placed.set(slot);
}

int MarkContourLabelPercents(const Eng& eng, int iftr, PercentSlots& placed) {
  int count = 0;
  for (const int ilab : ContourLabels(eng, iftr)) {
    if (!IsContourLabelPlaced(eng, ilab)) continue;
    placed.set(static_cast<size_t>(ContourLabelPercent(eng, ilab)));
    // Counts labels, not slots: two labels at the same percentage count twice.
    ++count;
  }
  return count;
}

std::optional<NumberRange> FindFreeStretchFromStart(double intervalPercent, PercentSlots& placed,
                                                    const PercentSlots& tried) {
  return FindFreeStretch(SearchFrom::Start, intervalPercent, placed, tried);
}

std::optional<NumberRange> FindFreeStretchFromEnd(double intervalPercent, PercentSlots& placed,
                                                  const PercentSlots& tried) {
  return FindFreeStretch(SearchFrom::End, intervalPercent, placed, tried);
}

}  // namespace pondra
