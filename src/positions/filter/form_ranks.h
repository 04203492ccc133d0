#pragma once

#include "positions/filter/filter_chain.h"

// Filter steps that judge a position by itself: how its text is broken, and how its generator scored it.

namespace pondra {

/// Rank 1 for text that is stacked against the label's preference or the reverse, 4 for a line that is too short or too
/// long, 5 for both, 7 for too many lines. Labels in part mode are exempt.
void RankPositionsByStackingLimits(Eng& eng, int ilab, FilterMode mode);

/// Where the penalty for the worse way of breaking a text goes. The values are those of the label's shift class.
enum class SplitPenalty {
  InGeomScore = 1,  ///< It replaces the score of every position, whatever the mode.
  InGeomRank = 2,
};

/// Of a label that has both stacked and unstacked positions, penalises the stacked ones when a short text splits
/// unevenly, and the others when a long one splits evenly. In part mode each split is judged by its own total.
void RankPositionsBySplitBalance(Eng& eng, SplitPenalty penalty, int ilab, FilterMode mode);

/// Ranks 0 to 2 for the three bands of ordinary scores; each score above them is one rank worse.
void RankPositionsByGeomScore(Eng& eng, int ilab, FilterMode mode);

}  // namespace pondra
