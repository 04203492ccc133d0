#pragma once

#include <algorithm>
#include <cstddef>

// Reads the work record's word widths as `MeasureLabelWords` left them for the street label that was measured last.
// Words count from 1. A measurement without a position renews only the single words and their total without spaces.

namespace pondra {

class Eng;

/// Only so many words of a text, the first ones, have entries of their own. The totals cover all words.
inline constexpr int c_maxTabledWords = 10;

/// The most words in a run that the table holds.
inline constexpr int c_longestWordRun = 4;

/// Whether a width includes one word space between every two words.
enum class WordSpaces : bool { Without, With };

/// The entry of all the words together.
constexpr size_t TotalWidthEntry(WordSpaces spaces) { return spaces == WordSpaces::With ? 2 : 1; }

/// The entry of the words `first` to `last`. Behind the totals come a row of single words and, for each length of run,
/// a row without spaces and one with them.
constexpr size_t WordRunEntry(int first, int last, WordSpaces spaces) {
  const int row = 2 * (last - first) + (spaces == WordSpaces::With ? 1 : 0);
  return static_cast<size_t>(std::max(row, 1) * c_maxTabledWords + first);
}

double TotalWordWidth(const Eng& eng, WordSpaces spaces);

/// 0 for a word that the table has no room for.
double WordWidth(const Eng& eng, int word);

/// The width of the words `first` to `last`, one to four of them; 0 for a run that the table has no room for.
double WordRunWidth(const Eng& eng, int first, int last, WordSpaces spaces);

}  // namespace pondra
