#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Abbreviates the words of a text by the dictionary of its class. A class whose index is outside the set has none.

namespace pondra {

class Eng;
class LabelPlacementProperties;

/// With the further forms, at most 100, every level then fits a position's `abbId`.
inline constexpr int c_maxDictionaryForms = 155;

/// A text, and where it may be hyphenated: behind the stem of its last compound word that the dictionary knows.
struct WordForm {
  std::u16string text;
  int32_t hyphenPoint = 0;  ///< The characters before the hyphen; 0 for none.
};

/// What a dictionary makes of a text. All is empty when no keyword matches.
struct DictionaryForms {
  WordForm whole;  ///< The words as they are, with one separator between each two.

  /// Every combination of the keywords' alternatives, or the first ones of very many. The last has every match
  /// abbreviated.
  std::vector<WordForm> abbreviated;

  std::vector<bool> matchedWords;  ///< For each word of the text: a keyword begins there.
};

/// The forms by the KEY and TRAN tables; none for a class that does not abbreviate. An alternative takes the case of
/// the word that it replaces, unless a KEY record matches anywhere in the text.
DictionaryForms ComputeLabelAbbreviations(const Eng& eng, const LabelPlacementProperties& properties,
                                          std::u16string_view text);

/// The text with its words rewritten by the END table; unchanged when none matches.
std::u16string AbbreviateForLabelClass(const Eng& eng, const LabelPlacementProperties& properties,
                                       std::u16string_view text);

}  // namespace pondra
