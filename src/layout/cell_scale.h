#pragma once

// How far the character cells of a street label, laid word by word in one to three pieces, are shrunk while the
// label is scored; see `LayoutControl`.

namespace pondra {

class Eng;

/// Sets `m_placeScale1` and `m_placeScale2` by the way in which the position splits its text. Nothing while the words
/// of a street label are being adjusted.
void SetPositionScaleFactors(Eng& eng, int ilab, int ipos);

/// Sets `m_cellSideCode` for `character` of a word whose first and last characters, as the word reads, are `first` and
/// `last`: `WordStart` at the first and `WordEnd` at the last, so that a shrunk cell gives way at the outer ends of the
/// word whichever way it runs along its path. `reversed` exchanges the two marks, for ends given the other way round.
void SetCellSideCode(Eng& eng, int character, int first, int last, bool reversed);

}  // namespace pondra
