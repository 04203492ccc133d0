/*
 * Lays a path on each side of a label's line and fills the table rows that belong to them, then
 * tells for each part of a placed text which row applies. The table is indexed by thousandths of
 * the line's length, and further pairs of rows serve texts that may run past the line's ends.
 * `PrepareOffsetPaths` fills the plain pair before the padded ones are derived from it.
 * `PartEndClass` gives the same row numbers, or `c_onLine` for a part on the line itself.
 */
#include "layout/offset_paths.h"

#include <algorithm>
#include <cmath>

#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/records/laid_words.h"
#include "engine/records/line_end_state.h"
#include "engine/store/position_accessors.h"
#include "layout/line_sides.h"
#include "layout/measures/label_measures.h"
#include "layout/path/base_path.h"
#include "layout/words/street_pieces.h"
#include "layout/words/word_spans.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int c_leftPathSlot = 3;
constexpr int c_rightPathSlot = 5;
constexpr int c_lastPerMille = 1000;
constexpr double c_leastPadding = 0.01;

/// The ends of its line beyond which a text has room. Each has a pair of rows in `OffsetLengthTable`.
enum class FreeEnds { None = 0, Start = 1, Finish = 2, Both = 3 };

// The values of `FreeEnds` fix the rows: 1 and 2 for `None`, 3 and 4 for `Start`, 5 and 6 for
// `Finish`, 7 and 8 for `Both`.
constexpr int LeftRow(FreeEnds ends) { return 2 * static_cast<int>(ends) + 1; }
constexpr int RightRow(FreeEnds ends) { return LeftRow(ends) + 1; }

FreeEnds FreeEndsOf(const TrialPositionTextLayout& layout) {
  if (layout.ovrId < 1) return FreeEnds::None;
  // Room at one end counts alone only if the other is exactly 0; a negative value at either end
  // leads to `None`.
  if (layout.freeStart > 0.0f && layout.freeFinish == 0.0f) return FreeEnds::Start;
  if (layout.freeStart == 0.0f && layout.freeFinish > 0.0f) return FreeEnds::Finish;
  return layout.freeStart > 0.0f && layout.freeFinish > 0.0f ? FreeEnds::Both : FreeEnds::None;
}

void PadRowsForLineEnds(Eng& eng) {
  const LineEnds& ends = eng.lineEnds();
  const double front = std::max(ends.g_lineEndRoom.start, ends.g_junctionRoom.start);
  const double back = std::max(ends.g_lineEndRoom.finish, ends.g_junctionRoom.finish);
  BuildPaddedLengthRows(eng, front, LeftRow(FreeEnds::Start), RightRow(FreeEnds::Start), 0.0);
  BuildPaddedLengthRows(eng, 0.0, LeftRow(FreeEnds::Finish), RightRow(FreeEnds::Finish), back);
  if (front > 0.0 && back > 0.0) {
    BuildPaddedLengthRows(eng, front, LeftRow(FreeEnds::Both), RightRow(FreeEnds::Both), back);
  }
}

}  // namespace

int GetPositionOffsetSide(const Eng& eng, int ilab, int ipos) {
  // An offset of exactly 0 counts as right.
  return TrlPsn_Off(eng, ilab, ipos) > 0.0 ? c_leftOfLine : c_rightOfLine;
}

void PrepareOffsetPaths(Eng& eng, int ilab, int iftr) {
  WorkingPaths& paths = eng.workingPaths();
  // The label number alone decides whether the work is repeated: a second call in a row for the
  // same label returns here, even with another `iftr`.
  if (paths.m_offsetPathLabel == ilab) return;
  paths.m_offsetPathLabel = ilab;

  ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
  // Position 0 asks for the distance at full size, so one pair of paths serves all the label's
  // positions.
  const double distance = LabelLineOffsetDistance(eng, 0, ilab, iftr);
  OffsetWorkingPath(eng, c_leftPathSlot, c_basePathSlot, ilab, distance, LeftRow(FreeEnds::None));
  OffsetWorkingPath(eng, c_rightPathSlot, c_basePathSlot, ilab, -distance, RightRow(FreeEnds::None));
  PadRowsForLineEnds(eng);
  paths.ResetWorkingLabelState();
}

void BuildPaddedLengthRows(Eng& eng, double front, int firstRow, int secondRow, double back) {
  // When both paddings are negligible the two rows are not touched.
  if (std::abs(front) < c_leastPadding && std::abs(back) < c_leastPadding) return;

  WorkingPaths& paths = eng.workingPaths();
  const double length = PolylineLength(paths.slots[c_basePathSlot]);
  const double paddedLength = front + length + back;
  const int64_t lineStart = TruncateToInt(c_lastPerMille * front / paddedLength);

  auto& table = paths.OffsetLengthTable;
  // Cleared first because the loop does not reach the entries that stand for the padding. The rows
  // must not be those of `None`, which the loop reads afterwards.
  table[firstRow].fill(0.0);
  table[secondRow].fill(0.0);
  for (int perMille = 0; perMille <= c_lastPerMille; ++perMille) {
    // The line shrinks into the middle of the padded length. With a length of 800 and 100 at each
    // end, `lineStart` is 100, so 500 stays at 500 and 1000 goes to 900. Neighbours can fall on
    // one entry, as 0 and 1 both do on 100, and the later one stays.
    const int64_t padded = lineStart + TruncateToInt(perMille * length / paddedLength);
    // A negative padding can push entries past either end of the row; they are dropped.
    if (padded < 0 || padded > c_lastPerMille) continue;
    table[firstRow][padded] = table[LeftRow(FreeEnds::None)][perMille];
    table[secondRow][padded] = table[RightRow(FreeEnds::None)][perMille];
  }
}

int PartEndClass(const Eng& eng, int ilab, int part, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const FreeEnds ends = FreeEndsOf(*position.layout);
  const int left = LeftRow(ends);
  const int right = RightRow(ends);
  if (position.splId == c_unsplit) {
    if (position.offId == c_onLine) return c_onLine;
    return position.offId == c_leftOfLine ? left : right;
  }

  const bool inFirstPiece = part <= FirstPieceWordRange(eng, ilab, ipos).last;
  // A split text that is off the line has its first piece on the left and everything after it on
  // the right.
  if (position.offId != c_onLine) return inFirstPiece ? left : right;

  const bool inLastPiece = part >= LastPieceWordRange(eng, ilab, ipos).first;
  const bool threePieces = IsThreePieceSplit(eng, ilab, ipos);
  const bool firstStandsOff = GetPositionOffsetSide(eng, ilab, ipos) == c_leftOfLine;
  // With three pieces the first goes left, the last right and the middle stays on the line. With
  // two, only one leaves the line: the first to the left if the offset is above 0, otherwise the
  // last to the right.
  if (inFirstPiece && (threePieces || firstStandsOff)) return left;
  return inLastPiece && (threePieces || !firstStandsOff) ? right : c_onLine;
}

int ClassifyPositionParts(Eng& eng, int ilab, int ipos) {
  int endClass = 0;
  for (int part = 1; part <= PositionLayout(eng, ilab, ipos).numWords; ++part) {
    endClass = PartEndClass(eng, ilab, part, ipos);
    eng.laidWords().g_wordEndClass.Set(part, endClass);
  }
  // This is the class of the last part, or 0 for a position without words.
  return endClass;
}

}  // namespace pondra
