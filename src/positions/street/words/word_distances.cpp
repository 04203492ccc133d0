/*
 * Moves words by their base distance: the correction is looked up anew for the target, and `dist1`
 * and `dist2` are written together from it. Moves from the baseline first copy `dist3` and `dist4`
 * back, so repeating one does not add up. The lookup relies on shared state, namely the end
 * classes, directions, offset table and path length, which must belong to the position being
 * moved. Whole rows can be set aside and written back around such moves.
 */
#include "positions/street/words/word_distances.h"

#include <algorithm>
#include <vector>

#include "engine/eng.h"
#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/records/laid_words.h"
#include "engine/store/position_accessors.h"
#include "positions/common/part_distances.h"
#include "support/numeric.h"
#include "text/line_directions.h"

namespace pondra {
namespace {

constexpr int c_lastPerMille = 1000;
constexpr int8_t c_alongPath = 1;

/// The thousandth of the path's length at which a distance lies, within the row.
int PerMilleOf(double distance, double pathLength) {
  // These two tests leave only distances strictly inside the path, so the division below never
  // meets a length of 0. A distance of 25 on a path of 200 gives 125.
  if (distance >= pathLength) return c_lastPerMille;
  if (distance <= 0.0) return 0;
  return static_cast<int>(TruncateToInt(distance * c_lastPerMille / pathLength));
}

bool IsLaidAlongPath(const Eng& eng, int word) { return eng.laidWords().StackedLineDirections[word] == c_alongPath; }

/// Where a move of `offset` towards the line's end takes a word from base distance `base`.
double MovedBaseDistance(const Eng& eng, int word, double base, double offset) {
  // An offset of 5 takes a base of 30 to 35 along the path, but to 25 for a word measured from the
  // far end.
  return IsLaidAlongPath(eng, word) ? base + offset : base - offset;
}

void PlacePartPair(Eng& eng, int ilab, int ipos, int firstWord, double first, double second) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  RestorePartDist1(position);
  RestorePartDist2(position);
  // With both offsets 0 the baseline pair stays exactly as it was saved. Otherwise both words are
  // rewritten, so even one with offset 0 gets its correction looked up again.
  if (first == 0.0 && second == 0.0) return;
  WritePartAtBaseDist(eng, ilab, ipos, firstWord, GetPartBaseDist(position, firstWord) + first);
  WritePartAtBaseDist(eng, ilab, ipos, firstWord + 1, GetPartBaseDist(position, firstWord + 1) + second);
}

using Distances = WordDistances TrialPositionTextLayout::*;

std::vector<double> RowOf(const TrialPosition& position, Distances distances) {
  const TrialPositionTextLayout& layout = *position.layout;
  // A word count below 0 gives an empty row; word k sits at index k - 1.
  std::vector<double> row(std::max<int>(layout.numWords, 0));
  for (int word = 1; word <= std::ssize(row); ++word) row[word - 1] = (layout.*distances).Get(word);
  return row;
}

/// Writes the saved words back; words that the row does not hold are left as they are.
void WriteRow(TrialPosition& position, Distances distances, const std::vector<double>& row) {
  TrialPositionTextLayout& layout = position.layout.Edit();
  const int count = std::min<int>(layout.numWords, std::ssize(row));
  for (int word = 1; word <= count; ++word) (layout.*distances).Set(word, row[word - 1]);
  // The row is written directly into the layout, so the mark is set here, even when no word was
  // written.
  position.shiftOvlChrsRqd = true;
}

void PushRow(Eng& eng, int ilab, int ipos, Distances distances, std::vector<std::vector<double>>& stack) {
  stack.push_back(RowOf(PositionAt(eng, ilab, ipos), distances));
}

void PopRow(Eng& eng, int ilab, int ipos, Distances distances, std::vector<std::vector<double>>& stack) {
  if (stack.empty()) return;
  // `WriteRow` takes the row by reference, so it must be written before it is popped.
  WriteRow(PositionAt(eng, ilab, ipos), distances, stack.back());
  stack.pop_back();
}

}  // namespace

double PartOffsetCorrection(const Eng& eng, int, int, int word, double baseDistance, CorrectionForm form) {
  const int row = eng.laidWords().g_wordEndClass[word];
  const auto& table = eng.workingPaths().OffsetLengthTable;
  // A class of 0 or less, or one beyond the table, means no correction.
  if (row <= 0 || row >= std::ssize(table)) return 0.0;

  const int perMille = PerMilleOf(baseDistance, eng.workingPaths().workingLabel.g_workPathLength);
  if (form == CorrectionForm::ByDirection && !IsLaidAlongPath(eng, word)) {
    // At thousandth 200 this is entry 1000 less entry 800, the change over the last fifth of the
    // row; a word along the path reads entry 200 itself.
    return table[row][c_lastPerMille] - table[row][c_lastPerMille - perMille];
  }
  return table[row][perMille];
}

void WritePartAtBaseDist(Eng& eng, int ilab, int ipos, int word, double baseDistance) {
  const double correction = PartOffsetCorrection(eng, ilab, ipos, word, baseDistance, CorrectionForm::ByDirection);
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  // `dist1` holds the sum so that `dist1` - `dist2` gives the base back: base 50 with correction
  // 1.5 is stored as 51.5 and 1.5.
  SetPartDist1(position, word, baseDistance + correction);
  SetPartDist2(position, word, correction);
}

void ShiftPartDists(Eng& eng, int ilab, int ipos, int first, int last, double offset, ShiftStart start) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (start == ShiftStart::Baseline) {
    RestorePartDist1(position);
    RestorePartDist2(position);
    // Only a move from the baseline ends here. From the current distances, an offset of 0 still
    // rewrites the range with fresh corrections.
    if (offset == 0.0) return;
  }
  for (int word = first; word <= last; ++word) {
    const double base = GetPartBaseDist(position, word);
    WritePartAtBaseDist(eng, ilab, ipos, word, MovedBaseDistance(eng, word, base, offset));
  }
}

void ShiftPartDist(Eng& eng, int ilab, int ipos, int word, double offset) {
  // Both distances go back before the base is read, since it is their difference. Other words keep
  // their current distances.
  RestorePartDist1At(eng, ilab, ipos, word);
  RestorePartDist2At(eng, ilab, ipos, word);
  if (offset == 0.0) return;
  const double base = GetPartBaseDist(PositionAt(eng, ilab, ipos), word);
  WritePartAtBaseDist(eng, ilab, ipos, word, MovedBaseDistance(eng, word, base, offset));
}

void PlacePartPair12(Eng& eng, int ilab, int ipos, double first, double second) {
  PlacePartPair(eng, ilab, ipos, 1, first, second);
}

void PlacePartPair23(Eng& eng, int ilab, int ipos, double first, double second) {
  PlacePartPair(eng, ilab, ipos, 2, first, second);
}

void RestorePartDist1At(Eng& eng, int ilab, int ipos, int word) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  SetPartDist1(position, word, GetPartDist3(position, word));
}

void RestorePartDist2At(Eng& eng, int ilab, int ipos, int word) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  SetPartDist2(position, word, GetPartDist4(position, word));
}

void AddFreeRoomToPartDists(Eng& eng, int ilab, int ipos) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  const double freeStart = position.layout->freeStart;
  const double freeFinish = position.layout->freeFinish;
  // The directions decide which end's room a word gets, so they must be set before the loop.
  SetStackedLineDirections(eng, ilab, ipos);
  for (int word = 1; word <= position.layout->numWords; ++word) {
    const double room = IsLaidAlongPath(eng, word) ? freeStart : freeFinish;
    // `dist2` stays as it is, so the room becomes part of the base distance: base 40 with room 5
    // becomes 45. A second call would add the room again.
    if (room != 0.0) SetPartDist1(position, word, GetPartDist1(position, word) + room);
  }
}

void SavePartDist1Row(Eng& eng, int ilab, int ipos) {
  eng.laidWords().g_partDistSave.dist1 = RowOf(PositionAt(eng, ilab, ipos), &TrialPositionTextLayout::dist1);
}

void SavePartDist2Row(Eng& eng, int ilab, int ipos) {
  eng.laidWords().g_partDistSave.dist2 = RowOf(PositionAt(eng, ilab, ipos), &TrialPositionTextLayout::dist2);
}

void RestorePartDist1Row(Eng& eng, int ilab, int ipos) {
  // The saved row is not used up, so it can be written back more than once until the next save
  // replaces it.
  WriteRow(PositionAt(eng, ilab, ipos), &TrialPositionTextLayout::dist1, eng.laidWords().g_partDistSave.dist1);
}

void RestorePartDist2Row(Eng& eng, int ilab, int ipos) {
  WriteRow(PositionAt(eng, ilab, ipos), &TrialPositionTextLayout::dist2, eng.laidWords().g_partDistSave.dist2);
}

void SavePartDist3Row(Eng& eng, int ilab, int ipos) {
  PushRow(eng, ilab, ipos, &TrialPositionTextLayout::dist3, eng.laidWords().g_partDistSave.dist3);
}

void SavePartDist4Row(Eng& eng, int ilab, int ipos) {
  PushRow(eng, ilab, ipos, &TrialPositionTextLayout::dist4, eng.laidWords().g_partDistSave.dist4);
}

void RestorePartDist3Row(Eng& eng, int ilab, int ipos) {
  // `dist3` and `dist4` have separate stacks, so each save of one needs a restore of the same one.
  PopRow(eng, ilab, ipos, &TrialPositionTextLayout::dist3, eng.laidWords().g_partDistSave.dist3);
}

void RestorePartDist4Row(Eng& eng, int ilab, int ipos) {
  PopRow(eng, ilab, ipos, &TrialPositionTextLayout::dist4, eng.laidWords().g_partDistSave.dist4);
}

bool PartsWithinSlice(Eng& eng, int ilab, int ipos, double low, double high) {
  const double lineLength = PolylineLength(WorkingPath(eng, c_basePathSlot));
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  for (int word = 1; word <= position.layout->numWords; ++word) {
    const double distance = GetPartDist1(position, word);
    // A word measured from the end is mirrored: 30 on a line of 100 lies 70 from the start. Both
    // limits count as inside.
    const double fromStart = IsLaidAlongPath(eng, word) ? distance : lineLength - distance;
    if (fromStart < low || fromStart > high) return false;
  }
  return true;
}

}  // namespace pondra
