/*
 * Turns a position's `splId` and word count into the word ranges of its pieces. The first, last
 * and middle lookups share one helper for the outer ranges, so they agree on where the cuts lie.
 */
#include "layout/words/street_pieces.h"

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
    // The first half takes the odd word: 5 words give 1 to 3 and 4 to 5.
    const int half = (numWords + 1) / 2;
    if (position.splId == c_unsplit) return {{1, numWords}, {1, numWords}};
    if (position.splId == c_splitInHalves) return {{1, half}, {half + 1, numWords}};
    if (position.splId == c_splitAfterFirstWord && numWords == 3) return {{1, 1}, {2, 3}};
  }
  return {{1, 1}, {numWords, numWords}};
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
  // With 5 words in three pieces the outer ones are 1 and 5, which leaves 2 to 4.
  return {outer.first.last + 1, outer.last.first - 1};
}

bool IsThreePieceSplit(const Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  return position.splId == c_splitInThree && position.layout->numWords >= 3;
}

}  // namespace pondra
