#include "placement/contour/free_stretches.h"

#include "placement/contour/contour_lines.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr NumberRange c_wholeContour{0, c_wholeContourPercent};

bool IsSet(const PercentSlots& slots, int percent) { return slots[static_cast<size_t>(percent)]; }

NumberRange FirstFreeRun(const PercentSlots& placed) {
  int first = 0;
  while (IsSet(placed, first)) ++first;
  int last = first;
  while (last < c_wholeContourPercent && !IsSet(placed, last + 1)) ++last;
  return {first, last};
}

}  // namespace

void MarkPercents(PercentSlots& slots, NumberRange percents) {
  for (int percent = percents.first; percent <= percents.last; ++percent) slots.set(static_cast<size_t>(percent));
}

int MarkContourLabelPercents(const Eng& eng, int iftr, PercentSlots& placed) {
  int count = 0;
  for (const int ilab : ContourLabels(eng, iftr)) {
    if (!IsContourLabelPlaced(eng, ilab)) continue;
    placed.set(static_cast<size_t>(ContourLabelPercent(eng, ilab)));
    ++count;
  }
  return count;
}

std::optional<NumberRange> FindFreeStretchFromStart(double intervalPercent, PercentSlots& placed,
                                                    const PercentSlots& tried) {
  if (!(intervalPercent > 0.0)) return (placed | tried).none() ? std::optional(c_wholeContour) : std::nullopt;

  while (!placed.all()) {
    const NumberRange run = FirstFreeRun(placed);
    const int margin = run == c_wholeContour ? 0 : TruncateToInt(intervalPercent);
    const NumberRange stretch{run.first + margin, run.last - margin};
    for (int percent = stretch.first; percent <= stretch.last; ++percent) {
      if (!IsSet(tried, percent)) return stretch;
    }
    MarkPercents(placed, run);
  }
  return std::nullopt;
}

}  // namespace pondra
