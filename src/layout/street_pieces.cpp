/*
 * Divides the words of a street label into a first, a middle and a last piece, and picks cell
 * scales and side codes for the layout state. The public ranges and the three-piece test read the
 * position's `splId` and word count, and the middle piece is whatever the two outer ones leave.
 * The scales follow from the same split and, for two pieces, from the side of the line.
 */
#include "layout/street_pieces.h"

#include "engine/records/layout_state.h"
#include "engine/records/part_adjustment_state.h"
#include "engine/store/position_accessors.h"
#include "layout/line_sides.h"
#include "model/positions/trial_position.h"

namespace pondra {
namespace {

constexpr int c_maxLaidWords = 8;

struct OuterPieces {
  NumberRange first;
  NumberRange last;
};

OuterPieces OuterPiecesOf(const TrialPosition& position) {
  const int numWords = position.layout->numWords;
  if (numWords <= 1) return {{1, 1}, {1, 1}};

  if (numWords <= c_maxLaidWords) {
    // An odd word goes to the first half: 5 words give 1 to 3 and 4 to 5.
    const int half = (numWords + 1) / 2;
    if (position.splId == c_unsplit) return {{1, numWords}, {1, numWords}};
    if (position.splId == c_splitInHalves) return {{1, half}, {half + 1, numWords}};
    if (position.splId == c_splitAfterFirstWord && numWords == 3) return {{1, 1}, {2, 3}};
  }
  // Also reached by a split in three, and by a split after the first word unless there are 3
  // words: 5 words give 1 and 5.
  return {{1, 1}, {numWords, numWords}};
}

struct CellScale {
  double along;
  double across;
};

constexpr CellScale c_unsplitScale{0.8, 0.5};
constexpr CellScale c_threePieceScale{0.95, 0.875};
constexpr CellScale c_firstSideScale{1.0, 1.0};
constexpr CellScale c_secondSideScale{0.9, 0.75};

CellScale ScaleOfPosition(const Eng& eng, int ilab, int ipos) {
  if (PositionAt(eng, ilab, ipos).splId == c_unsplit) return c_unsplitScale;
  if (IsThreePieceSplit(eng, ilab, ipos)) return c_threePieceScale;
  return GetPositionOffsetSide(eng, ilab, ipos) == c_leftOfLine ? c_firstSideScale : c_secondSideScale;
}

}  // namespace

NumberRange FirstPieceWordRange(const Eng& eng, int ilab, int ipos) {
  return OuterPiecesOf(PositionAt(eng, ilab, ipos)).first;
}

NumberRange LastPieceWordRange(const Eng& eng, int ilab, int ipos) {
  return OuterPiecesOf(PositionAt(eng, ilab, ipos)).last;
}

NumberRange MiddlePieceWordRange(const Eng& eng, int ilab, int ipos) {
  if (!IsThreePieceSplit(eng, ilab, ipos)) return {};
  const OuterPieces outer = OuterPiecesOf(PositionAt(eng, ilab, ipos));
  // Three words or more are certain here, so the range is not empty: of 5 words it is 2 to 4.
  return {outer.first.last + 1, outer.last.first - 1};
}

bool IsThreePieceSplit(const Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  return position.splId == c_splitInThree && position.layout->numWords >= 3;
}

void SetPositionScaleFactors(Eng& eng, int ilab, int ipos) {
  if (eng.partAdjustment().g_partAdjustActive) return;
  const CellScale scale = ScaleOfPosition(eng, ilab, ipos);
  eng.layout().m_placeScale1 = scale.along;
  eng.layout().m_placeScale2 = scale.across;
}

void SetCellSideCode(Eng& eng, int character, int first, int last, bool reversed) {
  CellSide& side = eng.layout().m_cellSideCode;
  if (character != first && character != last) {
    side = CellSide::Inner;
  } else {
    // The comparison flips the ends when `reversed`. A word of one character is both ends at once
    // and counts as the start, or as the end when reversed.
    side = (character == first) != reversed ? CellSide::WordStart : CellSide::WordEnd;
  }
}

}  // namespace pondra
