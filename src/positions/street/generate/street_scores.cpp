/*
 * Scores a street label's trial positions against one another. The spans of abbreviation level and
 * text size are first written to the engine's shared street pass state, and only then is a
 * position scored. Rescoring a single position takes the spans from the label's whole position
 * range too, so a change to that one position can move the ends of the spans. The span helpers
 * walk an inclusive range and keep a running minimum and maximum.
 */
#include "positions/street/generate/street_scores.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/eng.h"
#include "engine/store/position_accessors.h"
#include "layout/words/part_angle_state.h"
#include "positions/street/generate/position_scoring.h"

namespace pondra {
namespace {

template <typename Visit>
void ForEachPosition(const Eng& eng, int ilab, NumberRange positions, Visit visit) {
  for (int ipos = positions.first; ipos <= positions.last; ++ipos) visit(PositionAt(eng, ilab, ipos));
}

bool IsCurved(const TrialPosition& position) { return position.crvId == 1; }

/// What the scoring criteria compare the label's positions with.
void NoteLabelRanges(Eng& eng, int ilab, NumberRange positions) {
  eng.streetPass().g_abbIdRange = AbbreviationRange(eng, ilab, positions);
  eng.streetPass().g_reductionRange = ReductionRange(eng, ilab, positions);
}

}  // namespace

void ScoreStreetPositions(Eng& eng, int ilab) {
  const NumberRange positions = LabelPositionRange(eng, ilab);
  // Leaves before the shared spans are touched, so a label without positions keeps whatever values
  // they had.
  if (positions.last < 1) return;
  NoteLabelRanges(eng, ilab, positions);
  for (int ipos = positions.first; ipos <= positions.last; ++ipos) {
    ScoreTrialPosition(eng, ilab, ipos, GeomScoreUpdate::Store);
  }
}

void ScoreOneStreetPosition(Eng& eng, int ilab, int ipos) {
  const NumberRange positions = LabelPositionRange(eng, ilab);
  if (positions.last < 1) return;
  NoteLabelRanges(eng, ilab, positions);
  // Taken over all curved positions of the label, not from `ipos` alone; with no curved one it
  // becomes 0.
  eng.partAngles().g_maxBendAngle = LargestCurvedDeviation(eng, ilab, positions);
  ScoreTrialPosition(eng, ilab, ipos, GeomScoreUpdate::Store);
}

double SmallestCurvedDeviation(const Eng& eng, int ilab, NumberRange positions) {
  double smallest = std::numeric_limits<double>::infinity();
  ForEachPosition(eng, ilab, positions, [&](const TrialPosition& position) {
    if (IsCurved(position)) smallest = std::min<double>(smallest, position.layout->dev);
  });
  // Infinity is left only when no curved position lowered it, and must not reach the caller as a
  // bend.
  return std::isinf(smallest) ? 0.0 : smallest;
}

double LargestCurvedDeviation(const Eng& eng, int ilab, NumberRange positions) {
  double largest = 0.0;
  ForEachPosition(eng, ilab, positions, [&](const TrialPosition& position) {
    if (IsCurved(position)) largest = std::max<double>(largest, position.layout->dev);
  });
  return largest;
}

ReductionSpan ReductionRange(const Eng& eng, int ilab, NumberRange positions) {
  // The products are compared, and only the two that are kept are rooted.
  ReductionSpan squares{std::numeric_limits<double>::max(), 0.0};
  ForEachPosition(eng, ilab, positions, [&](const TrialPosition& position) {
    const double square = static_cast<double>(position.rdcFactor.width) * position.rdcFactor.height;
    squares.smallest = std::min(squares.smallest, square);
    squares.largest = std::max(squares.largest, square);
  });
  // Rooting keeps the order of the products, so it can wait until here: 80 by 45 and 100 by 64
  // give products of 3600 and 6400, hence a span of 60 to 80.
  return {std::sqrt(squares.smallest), std::sqrt(squares.largest)};
}

NumberRange AbbreviationRange(const Eng& eng, int ilab, NumberRange positions) {
  // The upper end starts at 0 and so cannot fall below it; levels 2, 1 and 3 give 1 to 3.
  NumberRange levels{std::numeric_limits<int32_t>::max(), 0};
  ForEachPosition(eng, ilab, positions, [&](const TrialPosition& position) {
    levels.first = std::min<int>(levels.first, position.layout->abbId);
    levels.last = std::max<int>(levels.last, position.layout->abbId);
  });
  return levels;
}

}  // namespace pondra
