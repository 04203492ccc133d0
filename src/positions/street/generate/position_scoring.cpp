#include "positions/street/generate/position_scoring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/eng.h"
#include "engine/records/current_label_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "layout/line_sides.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "layout/words/word_measures.h"
#include "layout/words/word_spans.h"
#include "model/style/line_placement_properties.h"
#include "support/numeric.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/alignment.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

constexpr double c_fullSizePercent = 100.0;

/// The top level of the score spans 0 to this.
constexpr double c_scoreSpan = 65535.0;

/// The highest tie-break level that a weight vector may use.
constexpr int32_t c_highestLevel = 6;

constexpr std::array<int32_t, c_numScoringCriteria> c_criterionMax{10, 2, 10, 26, 22, 5};

// Criterion 0: one step per tenth of the size lost.
constexpr double c_reductionStepPerPercent = 0.1;

// Criterion 2: a bend up to the first limit is not seen; up to the second it counts once; beyond it, one more step for
// each 8.40625 degrees.
constexpr double c_unseenBend = 11.25;
constexpr double c_slightBend = 22.5;
constexpr double c_bendStepsPerDegree = 32.0 / 269.0;

/// Criterion 3 for three words in three pieces, by variant: how badly the pieces' widths sit against each other.
constexpr std::array<int32_t, 25> c_threePieceLayoutValues{1,  5,  4, 4,  5,  5, 3,  10, 10, 12, 4, 10, 2,
                                                           14, 18, 4, 10, 14, 2, 20, 5,  12, 18, 7, 20};
/// And for any other split, by variant.
constexpr std::array<int32_t, 5> c_splitLayoutValues{1, 3, 2, 2, 3};
constexpr int32_t c_variantsPerRow = 5;
constexpr int32_t c_alongThreePiecePenalty = 2;
constexpr int32_t c_alongFirstSidePenalty = 1;
constexpr int32_t c_leadingNotReducedPenalty = 3;

// Criterion 4, in font widths taken into the junctions.
constexpr double c_smallJunctionShare = 0.5;
constexpr int32_t c_maxJunctionValue = 22;

// Criterion 5: fifths of the way from the widest spacing of the label's positions to none.
constexpr double c_spacingSteps = 5.0;

constexpr int32_t ClampValue(double value, ScoringCriterion criterion) {
  return static_cast<int32_t>(std::min(value, static_cast<double>(c_criterionMax[static_cast<int>(criterion)])));
}

/// The position's text layout; the defaults when it has none.
const TrialPositionTextLayout& Layout(const Eng& eng, int ilab, int ipos) { return PositionLayout(eng, ilab, ipos); }

/// The dictionary forms of the label's text, rebuilt for a real label.
int32_t DictionaryLevels(Eng& eng, int ilab) {
  if (ilab >= 1) RebuildLabelWords(eng, ilab);
  return eng.abbreviation().g_abbLevels.dictionary;
}

ScoringWeights WeightsFor(const Eng& eng, int ilab, int ipos) {
  if (PositionAt(eng, ilab, ipos).crvId == 0) return ScoringWeights::Straight;
  if (TestPartSpacingMode(eng, ilab) == PartSpacing::FillsLine && iprm_rb_lab_stretch_chr_spc(eng, ilab)) {
    return ScoringWeights::StretchedSpacing;
  }
  return ScoringWeights::Curved;
}

}  // namespace

CriterionWeights BuildWeightVector(const std::array<int32_t, c_numScoringCriteria>& criterionMax,
                                   const std::array<CriterionLevel, c_numScoringCriteria>& levels) {
  CriterionWeights vector;
  int32_t multiplier = 1;
  int assigned = 0;
  for (int32_t level = 0; level <= c_highestLevel && assigned < c_numScoringCriteria; ++level) {
    int32_t sum = 0;
    for (int criterion = 0; criterion < c_numScoringCriteria; ++criterion) {
      if (levels[criterion].level != level) continue;
      ++assigned;
      sum += criterionMax[criterion] * levels[criterion].factor;
      vector.weights[criterion] = levels[criterion].factor * multiplier;
    }
    multiplier *= std::max(sum, 1);
  }
  vector.divisor = multiplier;
  return vector;
}

PositionScoringTable BuildTrialPositionScoring() {
  PositionScoringTable table;
  table.criteria = {ScoreReductionCriterion,   ScoreAbbreviationCriterion, ScoreBendCriterion,
                    ScoreSplitLayoutCriterion, ScoreJunctionCriterion,     ScoreSpacingCriterion};
  table.criterionMax = c_criterionMax;
  table.levelLists = {{
      {{{2, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 1}, {0, 0}}},
      {{{3, 1}, {2, 1}, {1, 1}, {3, 1}, {4, 1}, {1, 6}}},
      {{{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  }};
  for (size_t vector = 0; vector < table.weights.size(); ++vector) {
    table.weights[vector] = BuildWeightVector(table.criterionMax, table.levelLists[vector]);
  }
  return table;
}

const PositionScoringTable& StreetPositionScoring() {
  static const PositionScoringTable table = BuildTrialPositionScoring();
  return table;
}

int32_t ScoreTrialPosition(Eng& eng, int ilab, int ipos, GeomScoreUpdate update) {
  const PositionScoringTable& table = StreetPositionScoring();
  const CriterionWeights& weights = table[WeightsFor(eng, ilab, ipos)];
  BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos);

  int64_t sum = 0;
  for (int criterion = 0; criterion < c_numScoringCriteria; ++criterion) {
    if (weights.weights[criterion] == 0) continue;
    sum += int64_t{table.criteria[criterion](eng, ilab, ipos)} * weights.weights[criterion];
  }
  const auto score = static_cast<int32_t>(c_scoreSpan / weights.divisor * static_cast<double>(sum));
  if (update == GeomScoreUpdate::Store) PositionAt(eng, ilab, ipos).geomScore = score;
  return score;
}

int32_t ScoreReductionCriterion(Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  double size = std::sqrt(static_cast<double>(position.rdcFactor.width) * position.rdcFactor.height);

  // A text abbreviated past its dictionary forms has lost characters, as if it were smaller by as much.
  if (eng.quality().lqlt_str_1) {
    const int32_t level = Layout(eng, ilab, ipos).abbId;
    const int32_t dictionary = DictionaryLevels(eng, ilab);
    const int32_t characters = GetLabelCharRange(eng, ilab).length();
    if (level > dictionary && characters > 0) {
      size = size * (characters - (level - dictionary)) / characters;
    }
  }
  if (size >= c_fullSizePercent) return 0;
  return ClampValue(1.0 + std::trunc((c_fullSizePercent - size) * c_reductionStepPerPercent),
                    ScoringCriterion::Reduction);
}

int32_t ScoreAbbreviationCriterion(Eng& eng, int ilab, int ipos) {
  const int32_t level = Layout(eng, ilab, ipos).abbId;
  if (level == 0) return 0;
  const int32_t dictionary = DictionaryLevels(eng, ilab);
  if (level > dictionary) return 1;
  if (dictionary == 0) return 0;
  return 2 * level / dictionary;
}

int32_t BendCriterionOf(double bend) {
  if (bend <= c_unseenBend) return 0;
  if (bend <= c_slightBend) return 1;
  return ClampValue(2.0 + std::trunc((bend - c_slightBend) * c_bendStepsPerDegree), ScoringCriterion::Bend);
}

int32_t ScoreBendCriterion(Eng& eng, int ilab, int ipos) {
  PartAngleTable(eng, 0, ilab, ipos);
  return BendCriterionOf(eng.partAngles().g_maxBendAngle);
}

int32_t ScoreSplitLayoutCriterion(Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const TrialPositionTextLayout& layout = Layout(eng, ilab, ipos);
  const int32_t variant = layout.minorRpt;
  eng.streetPass().g_variantIndex = variant;
  const int words = layout.numWords;
  if (position.splId <= c_unsplit || words <= 1) return 0;

  const bool onLine = IsStreetOnLine(LabelAlgForKind5(eng, ilab));
  int32_t value = 0;
  if (words == 3 && position.splId == c_splitInThree) {
    // Variants past the table's 25 repeat its last column.
    const int32_t index = variant - 1;
    const int32_t column = std::clamp(index / c_variantsPerRow, 0, c_variantsPerRow - 1);
    value = c_threePieceLayoutValues[column + c_variantsPerRow * WrapIndex(index, c_variantsPerRow)];
    if (onLine) value += c_alongThreePiecePenalty;
  } else {
    value = c_splitLayoutValues[WrapIndex(variant - 1, c_variantsPerRow)];
    if (GetPositionOffsetSide(eng, ilab, ipos) == c_leftOfLine && onLine) value += c_alongFirstSidePenalty;
  }

  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  const LineLabelPlacementProperties* line = properties ? properties->AsLine() : nullptr;
  if (line && line->lineFlags.reduceLeadingCheck && !layout.ReduceLeading) value += c_leadingNotReducedPenalty;
  return value;
}

int32_t ScoreJunctionCriterion(Eng& eng, int ilab, int ipos) {
  const TrialPositionTextLayout& layout = Layout(eng, ilab, ipos);
  eng.streetPass().g_variantIndex = layout.minorRpt;
  const double fontWidth = eng.currentLabel().block.widthUnit;
  if (fontWidth == 0.0) return 0;
  const double reach = ipos == 0 ? 0.0 : std::max(layout.juncStart, layout.juncFinish);
  const double widths = reach / fontWidth;
  if (widths <= c_smallJunctionShare) return 1;
  if (widths <= 1.0) return 2;
  return ClampValue(2.0 * std::trunc(widths) + 2.0, ScoringCriterion::Junction);
}

int32_t ScoreSpacingCriterion(Eng& eng, int ilab, int ipos) {
  if (eng.currentLabel().block.maxCharSpacing == 0.0) return 0;
  double widest = 0.0;
  const NumberRange positions = LabelPositionRange(eng, ilab);
  for (int other = positions.first; other <= positions.last; ++other) {
    widest = std::max(widest, static_cast<double>(Layout(eng, ilab, other).spc));
  }
  if (!(widest > 0.0)) return 0;
  // A spacing as wide as the widest counts nothing, also where both are infinite; one that is not a number has no
  // share of the widest.
  const double spacing = Layout(eng, ilab, ipos).spc;
  if (spacing == widest) return 0;
  const double steps = std::trunc((1.0 - spacing / widest) * c_spacingSteps);
  if (std::isnan(steps)) return 0;
  return static_cast<int32_t>(std::clamp(steps, double{INT32_MIN}, double{INT32_MAX}));
}

}  // namespace pondra
