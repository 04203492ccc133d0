#pragma once

#include <cstdint>
#include <optional>

// Measures the words of a street label and the spaces between them. The widths are read through word_widths.h.

namespace pondra {

class Eng;

/// Fills the word width table with the widths of the words at a position's size, spacing and abbreviation level, notes
/// the text height in the part span table, and returns the number of words. Position 0 stands for the text as it is, at
/// the font's own spacing. Makes the label the current one; `PositionTextScope` says what a hold changes.
int MeasureLabelWords(Eng& eng, int ilab, int ipos);

/// The same from the current label's text and block as they stand. The position only gives the word space.
int MeasureLabelWordsPlain(Eng& eng, int ilab, int ipos);

/// Sets the position's `numWords` from the text at its abbreviation level.
void UpdatePositionWordCount(Eng& eng, int ilab, int ipos);

// These read the block, so the label must be the current one.

/// The width of one word space at a position, and the most to which it may be stretched. Both grow with the character
/// spacing that was measured or laid out last.
double GetWordSpaceWidth(const Eng& eng, int ilab, int ipos);
double GetMaxWordSpaceWidth(const Eng& eng, int ilab, int ipos);

/// By how much one word space may grow; nothing when it is at its maximum.
std::optional<double> GetWordSpaceStretch(const Eng& eng, int ilab, int ipos);

enum class PartSpacing : int8_t { FillsLine = 0, Fixed = 1 };

/// Whether the label may stretch its spacing to fill its street. One that repeats never may.
PartSpacing TestPartSpacingMode(const Eng& eng, int ilab);

}  // namespace pondra
