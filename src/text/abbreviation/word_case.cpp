/*
 * Compares texts with only A to Z folded, and carries the case of one word over to another text.
 * CaseModeOf judges the word and ApplyCaseMode writes the text to match, or leaves it alone for
 * `AsInDictionary`.
 */
#include "text/abbreviation/word_case.h"

#include <algorithm>

#include "support/text16.h"

namespace pondra {
namespace {

constexpr char16_t c_lastAscii = 0x7F;

/// 0 beyond the text's end.
int32_t FoldedCharacter(std::u16string_view text, size_t index) {
  // A text that is the start of another therefore comes first: "ab" against "abc" ends with 0 -
  // 99.
  if (index >= text.size()) return 0;
  const char16_t character = text[index];
  return character >= u'A' && character <= u'Z' ? character + (u'a' - u'A') : character;
}

/// Whether a capital comes next, after the part of a name that has its case already.
bool CapitalFollows(std::u16string_view before) {
  if (before.empty()) return true;
  const char16_t last = before.back();
  // An apostrophe counts only as the second character of the whole text: "O'Brien" gets its B, but
  // "Land's" keeps a small s.
  if (last == u'\'') return before.size() == 2;
  return last == u' ' || (last <= c_lastAscii && IsPunctuation(last)) || before.ends_with(u"Mc");
}

}  // namespace

int32_t CompareNoCaseAscii(std::u16string_view a, std::u16string_view b) {
  for (size_t index = 0; index < std::max(a.size(), b.size()); ++index) {
    if (const int32_t difference = FoldedCharacter(a, index) - FoldedCharacter(b, index)) return difference;
  }
  return 0;
}

CaseMode CaseModeOf(std::u16string_view word) {
  if (!word.empty() && IsLowerCase(word[0])) return CaseMode::Lower;
  return word.size() > 1 && IsLowerCase(word[1]) ? CaseMode::Capitalised : CaseMode::Upper;
}

void CapitaliseInPlace(std::u16string& text) {
  for (size_t index = 0; index < text.size(); ++index) {
    // Runs left to right because each decision reads characters already rewritten: "MCDONALD" has
    // become "Mc" when the D is reached.
    text[index] = CapitalFollows({text.data(), index}) ? ToUpperCase(text[index]) : ToLowerCase(text[index]);
  }
}

std::u16string ApplyCaseMode(std::u16string text, CaseMode mode) {
  if (mode == CaseMode::Upper) return ToUpperCase(text);
  if (mode == CaseMode::Lower) return ToLowerCase(text);
  if (mode == CaseMode::Capitalised) CapitaliseInPlace(text);
  return text;
}

}  // namespace pondra
