#pragma once

// The two parallels of a street on which words are laid, and which row of `OffsetLengthTable` corrects the distances
// of each word for the parallel being longer or shorter than the street.

namespace pondra {

class Eng;

/// Puts the label's line into working slot 1 and its parallels at the label's offset from feature `iftr` into slots 3
/// and 5. Fills rows 1 and 2 of the table for them, and the other rows for the room beyond the line's start (3, 4), its
/// finish (5, 6) and both (7, 8). Does nothing for the label that it prepared last.
void PrepareOffsetPaths(Eng& eng, int ilab, int iftr);

/// Fills two rows with rows 1 and 2, squeezed to leave room for `front` before and `back` behind the line of slot 1.
/// Nothing when both are below 0.01.
void BuildPaddedLengthRows(Eng& eng, double front, int firstRow, int secondRow, double back);

/// The row for a word of a position: odd for the first piece of the text, even for the last, and 0 for a word that
/// stands on the line itself.
int PartEndClass(const Eng& eng, int ilab, int part, int ipos);

/// Stores that of every word in `g_wordEndClass`, and returns the last; 0 without words.
int ClassifyPositionParts(Eng& eng, int ilab, int ipos);

}  // namespace pondra
