#pragma once

#include "engine/records/street_pass_state.h"
#include "engine/store/number_range.h"

namespace pondra {

class Eng;

/// Gives every position of a street label its geometric score. Nothing for a label without positions.
void ScoreStreetPositions(Eng& eng, int ilab);

/// The same for position `ipos` alone, after it has changed.
void ScoreOneStreetPosition(Eng& eng, int ilab, int ipos);

/// The smallest and the largest bend, `dev`, of the curved positions in `positions`; 0 when there is none. The largest
/// counts only bends above 0.
double SmallestCurvedDeviation(const Eng& eng, int ilab, NumberRange positions);
double LargestCurvedDeviation(const Eng& eng, int ilab, NumberRange positions);

/// The smallest and the largest size of the text in `positions`, in percent: the root of the product of the two
/// `rdcFactor` values. Of no position: the root of the largest double, and 0.
ReductionSpan ReductionRange(const Eng& eng, int ilab, NumberRange positions);

/// The lowest and the highest `abbId` in `positions`; of no position, INT32_MAX to 0, which is empty.
NumberRange AbbreviationRange(const Eng& eng, int ilab, NumberRange positions);

}  // namespace pondra
