/*
 * Building the scoring table and scoring a position, as a whole or by a single criterion, throw
 * std::logic_error. No criterion falls back to a neutral score of 0.
 */
#include "positions/street/generate/position_scoring.h"

#include "pending/pending.h"

namespace pondra {

// Both arrays have c_numScoringCriteria entries, so the compiler rejects a priority or level array
// of another length.
CriterionWeights BuildWeightVector(const std::array<int32_t, c_numScoringCriteria>&,
                                   const std::array<CriterionLevel, c_numScoringCriteria>&) {
  Pending("BuildWeightVector");
}
PositionScoringTable BuildTrialPositionScoring() { Pending("BuildTrialPositionScoring"); }
// Returns by const reference where BuildTrialPositionScoring returns by value, yet both throw
// before a table exists.
const PositionScoringTable& StreetPositionScoring() { Pending("StreetPositionScoring"); }
int32_t ScoreTrialPosition(Eng&, int, int, GeomScoreUpdate) { Pending("ScoreTrialPosition"); }
int32_t ScoreReductionCriterion(Eng&, int, int) { Pending("ScoreReductionCriterion"); }
int32_t ScoreAbbreviationCriterion(Eng&, int, int) { Pending("ScoreAbbreviationCriterion"); }
int32_t ScoreBendCriterion(Eng&, int, int) { Pending("ScoreBendCriterion"); }
int32_t ScoreSplitLayoutCriterion(Eng&, int, int) { Pending("ScoreSplitLayoutCriterion"); }
int32_t ScoreJunctionCriterion(Eng&, int, int) { Pending("ScoreJunctionCriterion"); }
int32_t ScoreSpacingCriterion(Eng&, int, int) { Pending("ScoreSpacingCriterion"); }

}  // namespace pondra
