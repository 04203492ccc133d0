#pragma once

// How far the character cells of a street label, laid word by word in one to three pieces, are shrunk while the
// label is scored; see `LayoutControl`.

namespace pondra {

class Eng;

/// Sets `m_placeScale1` and `m_placeScale2` by the way in which the position splits its text. Nothing while the words
/// of a street label are being adjusted.
void SetPositionScaleFactors(Eng& eng, int ilab, int ipos);

/// Sets `m_cellSideCode` for `character` of a word that runs from `first` to `last`. The ends of a word that is laid
/// against its path change places.
void SetCellSideCode(Eng& eng, int character, int first, int last, bool reversed);

}  // namespace pondra
