#pragma once

#include <cstdint>
#include <optional>

#include "raster/cost/position_cost.h"

// The selectors: each finds the best of a label's trial positions under the rasters as they are now, rank by rank up to
// `maxRank`. `best` is the position to keep when no other qualifies, or 0 for none; the result is the one to choose.
// `divertMode` is the number of the caller's pass: in pass 1 a boxed label goes by the features under it alone.

namespace pondra {

class Eng;

/// When the walk through the ranks ends.
enum class StopMode : int32_t {
  AtFirstRank = 1,  ///< With the first rank that has a candidate. The optimisation chooses so.
  WhenClear = 2,    ///< Worse ranks are tried too, to get clear of an overlap. The overlap filter chooses so.
};

/// The positions for a label and for its partner.
struct PairChoice {
  int best = 0;
  int partnerBest = 0;  ///< 0 when the partner is to stay where it is.
};

/// By the raster score.
[[nodiscard]] int SelectBestLinePosition(Eng& eng, int ilab, int maxRank, int best);
[[nodiscard]] int SelectBestAreaPosition(Eng& eng, int ilab, int maxRank, int best);
[[nodiscard]] int SelectBestPointPosition(Eng& eng, int divertMode, int ilab, int maxRank, int best);
[[nodiscard]] int SelectBestAreaPointPosition(Eng& eng, int divertMode, int ilab, int maxRank, int best);

/// By the raster score, and among equals by that of the expanded footprint.
[[nodiscard]] int SelectBestLinePositionByTwoScores(Eng& eng, StopMode stopMode, int ilab, int maxRank, int best);

/// A position chosen, with what its plain footprint cost when the choice scored it to the end: the exact cost under
/// the rasters as the choice found them. None when no position was scored, or the winner's scan stopped at a cut-off.
struct ScoredChoice {
  int ipos = 0;
  std::optional<PositionCost> plainCost;
};

/// As `SelectBestLinePositionByTwoScores`, with the cost of the chosen position.
[[nodiscard]] ScoredChoice SelectScoredLinePositionByTwoScores(Eng& eng, StopMode stopMode, int ilab, int maxRank,
                                                               int best);
[[nodiscard]] PairChoice SelectBestAreaPositionByTwoScores(Eng& eng, StopMode stopMode, int ilab, int maxRank,
                                                           int best);
[[nodiscard]] int SelectBestPointPositionByTwoScores(Eng& eng, StopMode stopMode, int divertMode, int ilab, int maxRank,
                                                     int best);
[[nodiscard]] int SelectBestAreaPointPositionByTwoScores(Eng& eng, StopMode stopMode, int divertMode, int ilab,
                                                         int maxRank, int best);

/// For a label that may have a leader; the selectors of points hand such a label on to these. Among positions that are
/// equal by both scores, the one nearest to the centre of the map wins.
[[nodiscard]] int SelectBestPointPositionNearCentre(Eng& eng, int divertMode, int ilab, int maxRank, int best);
[[nodiscard]] int SelectBestAreaPointPositionNearCentre(Eng& eng, int divertMode, int ilab, int maxRank, int best);

/// A position of a label with the raster score that it got.
struct ScoredPosition {
  int ipos = 0;
  int32_t score = 0;
};

/// Compare by the raster score and then by `geomScore`. When both are equal, the candidate is better only if its score
/// is below `bound`.
bool IsBetterPosition(const Eng& eng, int ilab, ScoredPosition candidate, ScoredPosition best, int32_t bound);
bool IsAtLeastAsGoodPosition(const Eng& eng, int ilab, ScoredPosition candidate, ScoredPosition best);

}  // namespace pondra
