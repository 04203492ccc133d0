/*
 * Cuts a text into words and separators in one pass, dropping separators before the first word and
 * all but the first of each run.
 */
#include "text/abbreviation/separated_words.h"

#include "model/style/placement_properties.h"
#include "support/text16.h"

namespace pondra {
namespace {

bool SeparatesWords(char16_t character, const LabelPlacementProperties& properties) {
  if (IsAlphanumeric(character)) return false;
  return IsWhiteSpace(character) || character == u'<' || character == u'>' ||
         properties.GetSeparatorType(character) != PondraEngine::SeparatorType::None;
}

}  // namespace

SeparatedWords SplitLabelWords(std::u16string_view text, const LabelPlacementProperties& properties) {
  SeparatedWords split;
  for (const char16_t character : text) {
    // A word is open while words outnumber separators by one. "A  B" gives two words and one
    // space, as the second space finds none open.
    const bool inWord = split.words.size() > split.separators.size();
    if (!SeparatesWords(character, properties)) {
      if (!inWord) split.words.emplace_back();
      split.words.back() += character;
    } else if (inWord) {
      split.separators += character;
    }
  }
  return split;
}

}  // namespace pondra
