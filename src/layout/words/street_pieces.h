#pragma once

#include "engine/store/position_accessors.h"

// The words of each piece of a street label's text, which is laid word by word in one to three pieces.

namespace pondra {

/// The words, from 1, of the first and the last piece. Unsplit text is one piece; `splId` 1 halves it, and the other
/// splits take one word off. Of more than 8 words, always just the first and the last word.
NumberRange FirstPieceWordRange(const Eng& eng, int ilab, int ipos);
NumberRange LastPieceWordRange(const Eng& eng, int ilab, int ipos);

/// The words between those two pieces; 0 to 0 unless the text is in three.
NumberRange MiddlePieceWordRange(const Eng& eng, int ilab, int ipos);

bool IsThreePieceSplit(const Eng& eng, int ilab, int ipos);

}  // namespace pondra
