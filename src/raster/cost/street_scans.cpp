/*
 * Adds the raster cost of a street label to the caller's running sums in one walk over its text.
 * The text for the position is set first; then each character of the wanted words has its
 * quadrilateral read from the corner arrays and scored, while a space may have the gap between its
 * neighbours scored instead. The walk stops early once the sums need no more pieces or the corners
 * run out.
 */
#include "raster/cost/street_scans.h"

#include "engine/records/corner_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/position_accessors.h"
#include "raster/cost/score_state.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/abbreviation/label_text_guards.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

/// Words that are further apart, in text heights, or whose facing sides are less nearly parallel, have no gap to guard.
constexpr double c_widestGap = 5.0;
constexpr double c_leastGapEdgeRatio = 0.9;

/// The quadrilateral between the neighbours of the space whose cell is at `offset`.
std::optional<Quad> WordGapAt(const Eng& eng, int32_t offset) {
  const CornerArrays& corners = eng.corners();
  if (offset == 0 || !corners.HasCellAt(offset + c_cornersPerSlot)) return std::nullopt;
  const Quad before = corners.CellAt(offset - c_cornersPerSlot);
  const Quad after = corners.CellAt(offset + c_cornersPerSlot);

  const auto [shorter, longer] = std::minmax({PointDistance(before[1], after[0]), PointDistance(before[2], after[3])});
  if (longer > c_widestGap * eng.currentLabel().block.textHeight) return std::nullopt;
  // Sides 8 and 10 apart give no gap, as 8 is less than 0.9 times 10; 9.5 and 10 do.
  if (shorter < c_leastGapEdgeRatio * longer) return std::nullopt;
  return Quad{{before[1], after[0], after[3], before[2]}};
}

void ScoreStreetWordGap(Eng& eng, int ilab, int32_t offset, SpanCosts& costs) {
  if (!costs.rule().SumsLabels()) return;
  const std::optional<Quad> gap = WordGapAt(eng, offset);
  if (!gap) return;

  // Scored apart and without a cut-off, since little of what lies under it counts.
  SpanCosts gapCosts(eng, ilab, ScanRule{});
  gapCosts.ScoreQuadOnRaster(*gap);
  // The division drops the remainder, so a label sum below the overlap weight adds nothing: 250 at
  // a weight of 100 adds 2.
  costs.AddFeatureCost(gapCosts.Cost().labelSum / eng.scoreState().g_overlapWeight);
}

}  // namespace

void RasterScoreStreet(Eng& eng, int ilab, int ipos, PieceRange words, SpanCosts& costs) {
  const bool abbreviated = !eng.workRecord().g_holdWordMeasure && SetLabelTextForPosition(eng, ilab, ipos) > 0;
  const LabelTextGuard fullText(eng, ilab, abbreviated);
  const bool scoresGaps = words.IsWhole() && PositionAt(eng, ilab, ipos).splId == c_unsplit;
  const CornerArrays& corners = eng.corners();
  const TextSpan text = GetLabelCharRange(eng, ilab);

  int word = 0;
  for (int32_t cell = text.first; cell <= text.last; ++cell) {
    const int32_t offset = c_cornersPerSlot * (cell - text.first);
    if (LabelChar(eng, cell) == u' ') {
      if (scoresGaps) ScoreStreetWordGap(eng, ilab, offset, costs);
      continue;
    }
    // Words count from 1, and a run of several spaces still starts just one new word.
    if (cell == text.first || LabelChar(eng, cell - 1) == u' ') ++word;
    if (!words.Holds(word)) continue;

    if (!corners.HasCellAt(offset)) {
      if (costs.rule().mode != ScoreMode::Full) costs.MarkPruned();
      return;
    }
    costs.ScoreQuadOnRaster(corners.CellAt(offset));
    // Behind the last character nothing is left out, so a cut-off passed there does not mark the
    // sums as pruned here.
    if (!costs.ScanMayContinue() && cell < text.last) return costs.MarkPruned();
  }
}

}  // namespace pondra
