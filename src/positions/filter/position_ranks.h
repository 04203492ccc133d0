#pragma once

#include <cstdint>

// Changes the `geomRank` of a label's positions before and after they are filtered.

namespace pondra {

class Eng;
enum class FilterMode : int32_t;

/// Gives rank 0 to the positions that a filtering in this mode ranks anew. In the partial modes it notes them in
/// `PositionMarkTable`; for `All` they are those with a negative rank, and nothing is noted.
void MarkPositionStatusFlags(Eng& eng, int ilab, FilterMode mode);

/// Gives the positions of rank `from` the rank `to`. Those that become valid are added to `TopRankPositionCount`.
void RecodePositionStatus(Eng& eng, int ilab, int from, int to);

/// Makes rejected positions valid again, at the worst valid rank. The three ranks behind the worst valid one that
/// occurs come back in turn, while fewer than a fifth, a tenth and a twentieth of the positions, or none, are valid.
/// Nothing for a label that is laid along a street.
void ReadmitRejectedPositions(Eng& eng, int ilab);

}  // namespace pondra
