/*
 * Rewrites each position's `geomScore` from its area score and its rank. The two entry points
 * differ just in the area score they set at the top of a band; both then find the label's best
 * rank and band each position by its rank relative to that best.
 */
#include "positions/area/rank_scores.h"

#include <algorithm>
#include <span>

#include "engine/store/position_accessors.h"
#include "raster/area/local_area_grid.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int32_t c_bandWidth = 100;
constexpr int32_t c_thirdBandStart = 2 * c_bandWidth;
// One more than the third band can reach, which is 200 plus half of 100.
constexpr int32_t c_beyondAllBands = 251;

/// When no position has a better rank than this, it takes the first two bands.
constexpr int c_poorRank = 2;

/// No label that roughly fits its area costs more than this for each cell of the local grid.
constexpr int64_t c_modestCostPerCell = 10;

using Positions = std::span<TrialPositionHandle>;

int64_t LargestAreaScore(Positions positions) {
  int64_t largest = 0;
  for (const TrialPositionHandle& position : positions)
    largest = std::max<int64_t>(largest, position->curve->ARastScore);
  return largest;
}

int BestRank(Positions positions) {
  int8_t best = c_worstRank;
  for (const TrialPositionHandle& position : positions) best = std::min(best, position->geomRank);
  return best;
}

// With a best rank of 0 and an area score that scales to 60, rank 0 gets 60, rank 1 gets 160, rank
// 2 gets 230 and rank 3 gets 251.
int32_t BandedScore(int32_t areaScore, int64_t fullScore, int rank, int bestRank) {
  if (bestRank >= c_poorRank) {
    const int32_t scaled = ScaleAreaScore(areaScore, fullScore, c_thirdBandStart);
    return rank == c_poorRank ? scaled : scaled / 4 + c_thirdBandStart;
  }
  const int32_t scaled = ScaleAreaScore(areaScore, fullScore, c_bandWidth);
  if (rank == bestRank) return scaled;
  if (rank == bestRank + 1) return scaled + c_bandWidth;
  return bestRank == 0 && rank > c_poorRank ? c_beyondAllBands : scaled / 2 + c_thirdBandStart;
}

/// `fullScore` is the area score that would stand at the top of a band.
void ScoreInBands(Positions positions, int64_t fullScore) {
  // Must precede the loop, which clears the ranks that this reads.
  const int bestRank = BestRank(positions);
  for (const TrialPositionHandle& position : positions) {
    const int rank = position->geomRank == c_joinsBestRank ? bestRank : position->geomRank;
    position->geomScore = BandedScore(position->curve->ARastScore, fullScore, rank, bestRank);
    position->geomRank = 0;
  }
}

}  // namespace

int64_t AreaScoreScale(const Eng& eng, int ilab) {
  const int64_t largest = LargestAreaScore(LabelObject(eng, ilab).Positions());
  const int64_t side = LocalRasterCellCount(eng);
  // On a grid of 50 by 50 cells the limit is 25000: a largest score of 5000 gives a scale of
  // 10000, so the costliest position lands at 50 of 100.
  return largest <= c_modestCostPerCell * side * side ? 2 * largest : largest;
}

int32_t ScaleAreaScore(int32_t score, int64_t fullScore, int32_t width) {
  // The first case also keeps a `fullScore` of 0 out of the division. Otherwise 300 of 600 in a
  // width of 100 gives 50.
  return fullScore <= width ? score
                            : RoundHalfAway(static_cast<double>(score) * width / static_cast<double>(fullScore));
}

void ScoreAreaPositionsByRank(Eng& eng, int ilab) {
  ScoreInBands(LabelObject(eng, ilab).Positions(), AreaScoreScale(eng, ilab));
}

void RescoreAreaPointPositions(Eng& eng, int ilab) {
  const Positions positions = LabelObject(eng, ilab).Positions();
  ScoreInBands(positions, LargestAreaScore(positions));
}

}  // namespace pondra
