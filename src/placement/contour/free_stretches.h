#pragma once

#include <bitset>
#include <optional>

#include "engine/store/number_range.h"

namespace pondra {

class Eng;

/// One flag for each whole percentage of a contour's length, 0 to 100.
using PercentSlots = std::bitset<101>;

void MarkPercents(PercentSlots& slots, NumberRange percents);

/// Notes that a label laid in `stretch` has come to rest at `slot`. Where a label stands already, the stretch is marked
/// as tried: laid there again, the label would come to the same place, and the search for stretches would not move on.
/// That happens when text laid along the graticule takes its place on the parallel for every position.
void MarkLabelPlaced(PercentSlots& placed, PercentSlots& tried, NumberRange stretch, size_t slot);

/// Marks where the contour's active labels stand, and returns their number.
int MarkContourLabelPercents(const Eng& eng, int iftr, PercentSlots& placed);

/// The first run of slots that are not `placed`, without `intervalPercent` at both of its ends, that holds a slot which
/// has not been `tried`. The runs that it passes over are marked as placed. A wholly free contour keeps its ends.
/// An interval that is not above 0 counts as none: then only a contour that is wholly free and untried is given.
std::optional<NumberRange> FindFreeStretchFromStart(double intervalPercent, PercentSlots& placed,
                                                    const PercentSlots& tried);

/// The same, from the end of the contour backwards.
std::optional<NumberRange> FindFreeStretchFromEnd(double intervalPercent, PercentSlots& placed,
                                                  const PercentSlots& tried);

}  // namespace pondra
