#include "layout/words/part_angles.h"

#include <algorithm>
#include <span>

#include "engine/eng.h"
#include "engine/paths/working_paths.h"
#include "engine/records/laid_words.h"
#include "engine/records/work_record_state.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/position_accessors.h"
#include "geometry/path/polyline_measures.h"
#include "layout/path/character_overlap.h"
#include "layout/path/chord_cells.h"
#include "layout/words/measured_lines.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/word_spans.h"

namespace pondra {

PartAngles::PartAngles() = default;
PartAngles::PartAngles(const PartAngles&) = default;
PartAngles::PartAngles(PartAngles&&) = default;
PartAngles& PartAngles::operator=(const PartAngles&) = default;
PartAngles& PartAngles::operator=(PartAngles&&) = default;
PartAngles::~PartAngles() = default;

namespace {

/// The bend given to a part whose text reads backwards, or whose characters run into each other.
constexpr double c_unreadableBend = 22.5;

/// Angles of the layout above these make a part count as bent twice as much.
constexpr double c_layoutTurnLimit = 11.25;
constexpr double c_overlapTurnLimit = 45.0;
constexpr double c_turnWeight = 2.0;

constexpr double c_defaultOverlapTurn = 90.0;

/// The entry of `part`; the table grows to hold it, since a text may have any number of words.
WordAngles& AnglesOf(Eng& eng, int part) {
  std::vector<WordAngles>& table = eng.partAngles().g_partAngles;
  if (part >= std::ssize(table)) table.resize(part + 1);
  return table[part];
}

/// The bend of a part, raised by the angles that its layout noted.
double WeightedBend(const WordAngles& angles) {
  double bend = angles.bend;
  if (angles.layoutTurn > c_layoutTurnLimit) bend = std::max(bend, c_turnWeight * angles.layoutTurn);
  if (angles.overlapTurn > c_overlapTurnLimit) bend = std::max(bend, c_turnWeight * angles.overlapTurn);
  return bend;
}

bool CharactersRunTogether(Eng& eng, int ilab, int ipos, double bend) {
  return eng.quality().lqlt_pat && bend < c_unreadableBend && LabelCharactersOverlap(eng, ilab, ipos, c_usualSideTrim);
}

/// A reversed copy of a path lies in the even slot behind it.
int ForwardSlot(int slot) { return slot >= 2 && slot % 2 == 0 ? slot - 1 : slot; }

/// Lines shorter than this are measured point by point.
constexpr int c_leastPointsOfKeptTurns = 64;

/// `MaxTurnAngle` of the points of `path` from index `first` to `last`, both included. The turns of a line whose runs
/// have cost as many measures as it has points are kept, and looked up from then on.
double SharpestTurnOfRun(Eng& eng, const Polyline& path, int first, int last) {
  const std::span<const Point2D> run = std::span(path.points()).subspan(first, last - first + 1);
  if (path.Size() < c_leastPointsOfKeptTurns) return MaxTurnAngle(run);
  MeasuredLineMemo& memo = *eng.partAngles().measuredLines;
  const Shortcuts shortcuts = RunShortcuts(eng);
  MeasuredLine* measured = memo.Find(path, shortcuts);
  if (!measured) measured = memo.Keep({path}, MeasuredLine{}, shortcuts);
  if (!measured) return MaxTurnAngle(run);
  if (!measured->turns) {
    measured->numMeasured += std::ssize(run);
    if (measured->numMeasured <= path.Size()) return MaxTurnAngle(run);
    measured->turns.emplace(path.points());
  }
  return measured->turns->MaxTurnAngle(first, last);
}

void MeasureWholeLabel(Eng& eng, int ilab, int ipos) {
  const int numWords = PositionAt(eng, ilab, ipos).layout->numWords;
  AnglesOf(eng, std::max(numWords, 0));
  WordAngles& whole = AnglesOf(eng, 0);
  whole = {};
  for (int part = 1; part <= numWords; ++part) {
    MeasurePartBend(eng, part, ilab);
    WordAngles& angles = AnglesOf(eng, part);
    angles.bend = WeightedBend(angles);
    WordAngles& largest = AnglesOf(eng, 0);
    largest.bend = std::max(largest.bend, angles.bend);
    largest.layoutTurn = std::max(largest.layoutTurn, angles.layoutTurn);
    largest.overlapTurn = std::max(largest.overlapTurn, angles.overlapTurn);
  }

  if (CharactersRunTogether(eng, ilab, ipos, AnglesOf(eng, 0).bend)) {
    for (int part = 0; part <= numWords; ++part) AnglesOf(eng, part).bend = c_unreadableBend;
  }

  const double largestBend = AnglesOf(eng, 0).bend;
  eng.partAngles().g_maxBendAngle = largestBend;
  if (!eng.workRecord().g_holdWordMeasure) {
    PositionAt(eng, ilab, ipos).layout.Edit().dev = static_cast<float>(largestBend);
  }
}

void MeasureOnePart(Eng& eng, int part, int ilab, int ipos) {
  MeasurePartBend(eng, part, ilab);
  double bend = WeightedBend(AnglesOf(eng, part));
  if (CharactersRunTogether(eng, ilab, ipos, bend)) bend = c_unreadableBend;
  eng.partAngles().g_maxBendAngle = bend;
  AnglesOf(eng, part).bend = bend;
}

}  // namespace

void PartAngleTable(Eng& eng, int part, int ilab, int ipos) {
  if (part == 0) {
    MeasureWholeLabel(eng, ilab, ipos);
  } else {
    MeasureOnePart(eng, part, ilab, ipos);
  }
}

void MeasurePartBend(Eng& eng, int part, int ilab) {
  const Polyline& path = WorkingPath(eng, ForwardSlot(eng.laidWords().g_partPathSlot[part]));
  const int numPoints = path.Size();
  double bend = 0.0;
  if (part == 0) {
    if (numPoints > 0) bend = SharpestTurnOfRun(eng, path, 0, numPoints - 1);
  } else if (numPoints > 0) {
    const int first = std::clamp(GetPartStartVertex(eng, part), 1, numPoints);
    const int last = std::min(std::max(GetPartEndVertex(eng, part) + 1, first), numPoints);
    bend = SharpestTurnOfRun(eng, path, first - 1, last - 1);
  }
  if (!IsTextReadingForward(eng, ilab)) bend = c_unreadableBend;
  AnglesOf(eng, part).bend = bend;
}

void FillAngleRowDefault(Eng& eng, int from, int to) {
  for (int part = from; part <= to; ++part) AnglesOf(eng, part).overlapTurn = c_defaultOverlapTurn;
}

}  // namespace pondra
