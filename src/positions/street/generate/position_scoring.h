#pragma once

#include <array>
#include <cstdint>

namespace pondra {

class Eng;

/// The ways in which one street position reads worse than another, in the order of their weight vectors.
enum class ScoringCriterion : int8_t {
  Reduction = 0,     ///< How far the text was made smaller.
  Abbreviation = 1,  ///< How far it was shortened.
  Bend = 2,          ///< How sharply the line bends under it.
  SplitLayout = 3,   ///< How its words are split and spread.
  Junction = 4,      ///< How much of the junctions at the line's ends it takes.
  Spacing = 5,       ///< How tightly its characters stand.
};

inline constexpr int c_numScoringCriteria = 6;

/// The value of one criterion of a position: 0 for none of it, up to its `criterionMax`.
using CriterionRoutine = int32_t (*)(Eng& eng, int ilab, int ipos);

/// Where a criterion stands among the others: every unit of a higher level outweighs the whole of the lower ones;
/// within a level a unit counts `factor` times. Level 0 with factor 0 leaves the criterion out.
struct CriterionLevel {
  int32_t level = 0;
  int32_t factor = 0;
};

/// The weights of the six criteria and the divisor that scales their weighted sum to 0..65535 at the top level.
struct CriterionWeights {
  std::array<int32_t, c_numScoringCriteria> weights{};
  int32_t divisor = 1;
};

/// Which weights score a position.
enum class ScoringWeights : int8_t {
  Curved = 0,            ///< Text that bends with its street.
  StretchedSpacing = 1,  ///< Curved text that may stretch its spacing but not its parts apart.
  Straight = 2,          ///< Text on a straight line: only its reduction counts.
};

/// Turns the criteria of a street position into one geometric score, lower for a better position.
struct PositionScoringTable {
  std::array<CriterionRoutine, c_numScoringCriteria> criteria{};
  std::array<int32_t, c_numScoringCriteria> criterionMax{};
  std::array<std::array<CriterionLevel, c_numScoringCriteria>, 3> levelLists{};
  std::array<CriterionWeights, 3> weights{};

  const CriterionWeights& operator[](ScoringWeights which) const { return weights[static_cast<int>(which)]; }
};

/// The weights of one level list, each level's unit worth the whole of the levels below it.
CriterionWeights BuildWeightVector(const std::array<int32_t, c_numScoringCriteria>& criterionMax,
                                   const std::array<CriterionLevel, c_numScoringCriteria>& levels);

/// The table with its six criteria, their maxima 10, 2, 10, 26, 22, 5 and its three weight vectors.
PositionScoringTable BuildTrialPositionScoring();

/// The one table of the engine. It never changes.
const PositionScoringTable& StreetPositionScoring();

/// Whether a score is also kept as the position's `geomScore`.
enum class GeomScoreUpdate : bool { Keep, Store };

/// The geometric score of street position `ipos`: 0 for an unchanged text on a straight, free line; scores above 65535
/// occur for curved text. Builds the position's geometry first.
int32_t ScoreTrialPosition(Eng& eng, int ilab, int ipos, GeomScoreUpdate update);

/// The bend criterion of a sharpest bend in degrees: 0 up to 11.25, 1 up to 22.5, then one more for every 8.40625
/// degrees, at most 10.
int32_t BendCriterionOf(double maxBendAngle);

/// The six criteria. Each reads the geometry as built.
int32_t ScoreReductionCriterion(Eng& eng, int ilab, int ipos);     ///< 0 to 10, from the size left.
int32_t ScoreAbbreviationCriterion(Eng& eng, int ilab, int ipos);  ///< 0 to 2, from the abbreviation level.
int32_t ScoreBendCriterion(Eng& eng, int ilab, int ipos);          ///< 0 to 10; fills the part angle table.
int32_t ScoreSplitLayoutCriterion(Eng& eng, int ilab, int ipos);   ///< 0 to 26; sets `g_variantIndex`.
int32_t ScoreJunctionCriterion(Eng& eng, int ilab, int ipos);      ///< 1 to 22 in font widths; sets `g_variantIndex`.
int32_t ScoreSpacingCriterion(Eng& eng, int ilab, int ipos);  ///< 0 to 5, against the widest spacing of any position.

}  // namespace pondra
