#pragma once

#include <string>
#include <vector>

#include "text/abbreviation/keyword_table.h"

namespace pondra {

inline constexpr int c_maxFurtherForms = 100;

/// Shortens a text letter by letter, the longest word first and its vowels first, and returns the form after each step:
/// "Street" gives "Stret.", "Strt.", "Str.", "St." and "S.". Short words with a vowel stay, but for the last.
///
/// `matchedWords` marks, by their place, the words that a dictionary has abbreviated already. Those are used up before
/// each step on another word, and get one letter back after it. A word beyond the marks has none. No word may be empty.
/// With `plain`, whether a word starts with punctuation is looked at for each form, not once per word.
std::vector<std::u16string> MakeFurtherForms(const Words& words, const std::vector<bool>& matchedWords,
                                             bool plain = false);

}  // namespace pondra
