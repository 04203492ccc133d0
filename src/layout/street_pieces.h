#pragma once

#include "engine/store/number_range.h"

// The pieces, one to three, in which the text of a street label is laid word by word, and how far their character
// cells are shrunk while the label is scored; see `LayoutControl`.

namespace pondra {

class Eng;

/// The words, from 1, of the first and the last piece. Unsplit text is one piece; `splId` 1 halves it, and the other
/// splits take one word off. Of more than 8 words, always just the first and the last word.
NumberRange FirstPieceWordRange(const Eng& eng, int ilab, int ipos);
NumberRange LastPieceWordRange(const Eng& eng, int ilab, int ipos);

/// The words between those two pieces; 0 to 0 unless the text is in three.
NumberRange MiddlePieceWordRange(const Eng& eng, int ilab, int ipos);

bool IsThreePieceSplit(const Eng& eng, int ilab, int ipos);

/// Sets `m_placeScale1` and `m_placeScale2` by the way in which the position splits its text. Nothing while the words
/// of a street label are being adjusted.
void SetPositionScaleFactors(Eng& eng, int ilab, int ipos);

/// Sets `m_cellSideCode` for `character` of a word that runs from `first` to `last`. The ends of a word that is laid
/// against its path change places.
void SetCellSideCode(Eng& eng, int character, int first, int last, bool reversed);

}  // namespace pondra
