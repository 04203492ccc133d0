/*
 * Scoring one position or all of them, and the range queries over a NumberRange, end in
 * std::logic_error.
 */
#include "positions/street/generate/street_scores.h"

#include "pending/pending.h"

namespace pondra {

void ScoreStreetPositions(Eng&, int) { Pending("ScoreStreetPositions"); }

void ScoreOneStreetPosition(Eng&, int, int) { Pending("ScoreOneStreetPosition"); }

// An empty range throws as well, so no default deviation such as 0 comes back.
double SmallestCurvedDeviation(const Eng&, int, NumberRange) { Pending("SmallestCurvedDeviation"); }

double LargestCurvedDeviation(const Eng&, int, NumberRange) { Pending("LargestCurvedDeviation"); }

ReductionSpan ReductionRange(const Eng&, int, NumberRange) { Pending("ReductionRange"); }

// Takes and returns a NumberRange, but the input range is not passed through.
NumberRange AbbreviationRange(const Eng&, int, NumberRange) { Pending("AbbreviationRange"); }

}  // namespace pondra
