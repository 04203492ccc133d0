#pragma once

// Turn the `ARastScore` and the `geomRank` that an area's generator gave each position into one `geomScore`: a band for
// the rank, and within it the area score scaled to the label's largest. Every position is left with rank 0, for the
// filters to start from.

namespace pondra {

class Eng;

/// The rank with which a generator asks that a position count as one of the label's best.
inline constexpr int c_joinsBestRank = 4;

/// For positions in an area. Unless the label is far too large for the area, they use the lower half of each band.
void ScoreAreaPositionsByRank(Eng& eng, int ilab);

/// For positions around an area, which use the whole of it.
void RescoreAreaPointPositions(Eng& eng, int ilab);

}  // namespace pondra
