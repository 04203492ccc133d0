#pragma once

#include <cstdint>

// Turn the `ARastScore` and the `geomRank` that an area's generator gave each position into one `geomScore`: a band for
// the rank, and within it the area score scaled to the label's largest. Every position is left with rank 0, for the
// filters to start from.

namespace pondra {

class Eng;

/// The rank with which a generator asks that a position count as one of the label's best.
inline constexpr int c_joinsBestRank = 4;

/// The area score that stands at the top of a band for the positions of a label in its area. Unless the label is far
/// too large for the area, they use the lower half of the band.
int64_t AreaScoreScale(const Eng& eng, int ilab);

/// The place of an area score in a band of this `width`, whose top is `fullScore`. Scores are never scaled up.
int32_t ScaleAreaScore(int32_t score, int64_t fullScore, int32_t width);

/// For positions in an area.
void ScoreAreaPositionsByRank(Eng& eng, int ilab);

/// For positions around an area, which use the whole of it.
void RescoreAreaPointPositions(Eng& eng, int ilab);

}  // namespace pondra
