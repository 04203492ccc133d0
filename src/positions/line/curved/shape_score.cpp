#include "positions/line/curved/shape_score.h"

#include <array>
#include <cmath>

#include "engine/paths/working_paths.h"
#include "engine/records/corner_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/segment.h"
#include "layout/path/character_overlap.h"
#include "model/style/font.h"
#include "support/numeric.h"
#include "support/percent.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

/// The deviation that scores one point, in text heights.
constexpr double c_deviationUnit = 0.1;

/// The more of their sides two cells can lose and still overlap, the worse they read.
constexpr std::array c_overlapTrims = {0.10, 0.15, 0.20, 0.25};
constexpr int c_overlapWeight = 10;

constexpr int c_overrunWeight = 10;
constexpr int c_anyOverrunScore = 100;

/// How far the end of a base edge is from where it would be if the edge ran in `direction`, squared.
double SquaredTurn(Point2D edge, Point2D direction) {
  return PointDistanceSquared(edge, ScaleVectorToLength(direction, VectorLength(edge)));
}

double SquaredTilt(Point2D edge) { return PointDistanceSquared(edge, {VectorLength(edge), 0.0}); }

/// Sums the squares of each character's tilt and, within a word, of its gap to the one before and its turn from it.
double SquaredRunDeviation(const Eng& eng, int ilab, int ipos) {
  const CornerArrays& corners = eng.corners();
  double sum = 0.0;
  Segment previous{corners.Corner(1), corners.Corner(2)};
  for (const CharSlot& slot : LabelCharSlots(eng, ilab, ipos)) {
    if (!slot.drawn) continue;
    if (!corners.HasCellAt(slot.cornerOffset)) break;
    const Segment base{corners.Corner(slot.cornerOffset + 1), corners.Corner(slot.cornerOffset + 2)};
    const Point2D edge = base.end - base.start;
    if (slot.wordStart == WordStart::None) {
      sum += PointDistanceSquared(previous.end, base.start) + SquaredTurn(edge, previous.end - previous.start);
    }
    sum += SquaredTilt(edge);
    previous = base;
  }
  return sum;
}

int DeviationScore(const Eng& eng, int ilab, int ipos) {
  if (!eng.corners().HasCellAt(0)) return 0;
  const double unit = Lab_Font(eng, ilab)->TextHeight() * c_deviationUnit;
  return TruncateToInt(QuotientOrZero(std::sqrt(SquaredRunDeviation(eng, ilab, ipos)), unit));
}

int CharacterOverlapScore(Eng& eng, int ilab, int ipos) {
  int depth = 0;
  for (const double trim : c_overlapTrims) {
    if (!LabelCharactersOverlap(eng, ilab, ipos, trim)) break;
    ++depth;
  }
  return c_overlapWeight * depth * depth;
}

}  // namespace

void MeasureCharacterRunDeviation(Eng& eng, int ilab, int ipos, double overrun) {
  int32_t& score = PositionAt(eng, ilab, ipos).geomScore;
  if (eng.corners().Count() == 0) {
    score = 0;
    return;
  }
  const int overrunScore = overrun != 0.0 ? c_anyOverrunScore + OverrunScore(eng, overrun, c_overrunWeight) : 0;
  score = SaturatingAdd(DeviationScore(eng, ilab, ipos), CharacterOverlapScore(eng, ilab, ipos) + overrunScore);
}

int OverrunScore(const Eng& eng, double overrun, int weight) {
  const double length = PolylineLength(WorkingPath(eng, c_basePathSlot));
  return length < overrun ? weight : RoundHalfAway(QuotientOrZero(weight * overrun, length));
}

}  // namespace pondra
