/*
 * Carries the engine's line breaks over into a text with tags. `MapCharPositions` finds where each
 * shown character stands in the tagged text, and `InsertLineBreaks` then replaces the character at
 * each break, shifting later positions by what earlier breaks have added.
 */
#include "com/results/formatted_breaks.h"

#include <vector>

#include "pondra/tagged_text.h"

namespace pondra {
namespace {

/// Where each character that is shown stands in the tagged text; nothing when there is nothing to map.
std::vector<int32_t> MapCharPositions(std::u16string_view tagged, bool evenWithoutTags) {
  std::vector<int32_t> positions;
  std::u16string plain;
  if (MultiWordHelper::GetCharPos(tagged, positions, plain) < 0 || (plain == tagged && !evenWithoutTags)) return {};

  std::vector<int32_t> shown;
  for (size_t i = 0; i < plain.size(); ++i) {
    // One entry for each shown character, an entity counting once at its ampersand. For "a&amp;b"
    // the semicolon is found at 5, the loop goes on at 6, and the entries are 0, 1 and 6.
    shown.push_back(positions[i]);
    // An ampersand without its semicolon is no entity.
    const size_t end = plain[i] == u'&' ? plain.find_first_of(u"; &", i + 1) : plain.npos;
    if (end != plain.npos && plain[end] == u';') i = end;
  }
  return shown;
}

// A separator that is to stay visible, such as a hyphen, is kept before or after the break;
// otherwise the break takes its place.
std::u16string BreakText(PondraEngine::LineBreakKind kind, char16_t separator) {
  if (kind == PondraEngine::LineBreakKind::EndsLine) return {separator, u'\r', u'\n'};
  if (kind == PondraEngine::LineBreakKind::BeginsLine) return {u'\r', u'\n', separator};
  return u"\r\n";
}

}  // namespace

std::u16string InsertLineBreaks(std::u16string tagged, std::span<const PondraEngine::LineBreak> breaks,
                                bool evenWithoutTags) {
  const std::vector<int32_t> positions = MapCharPositions(tagged, evenWithoutTags);
  size_t growth = 0;
  for (const auto& [character, kind] : breaks) {
    if (character < 0 || character >= std::ssize(positions)) continue;
    // The positions refer to the text before any change, hence `growth`. This is right only if the
    // breaks come in ascending order. Breaking "ab cd" at character 2 swaps the space for CR LF,
    // so `growth` becomes 1 and "d" is then found at 5.
    const size_t at = positions[character] + growth;
    const std::u16string replacement = BreakText(kind, tagged[at]);
    tagged.replace(at, 1, replacement);
    growth += replacement.size() - 1;
  }
  return tagged;
}

}  // namespace pondra
