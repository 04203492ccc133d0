#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Upper and lower case in the words of labels and dictionaries.

namespace pondra {

/// Orders two texts without regard to the case of the letters A to Z; other letters keep theirs. Negative when `a`
/// comes first, 0 when they are equal.
int32_t CompareNoCaseAscii(std::u16string_view a, std::u16string_view b);

inline bool EqualNoCaseAscii(std::u16string_view a, std::u16string_view b) { return CompareNoCaseAscii(a, b) == 0; }

struct LessNoCaseAscii {
  bool operator()(std::u16string_view a, std::u16string_view b) const { return CompareNoCaseAscii(a, b) < 0; }
};

/// How a word is written, and so how its abbreviation is to be.
enum class CaseMode : int8_t { Upper = 0, Lower = 1, Capitalised = 2, AsInDictionary = 3 };

/// The case of a word, judged by its first two characters. One without a small letter there counts as `Upper`.
CaseMode CaseModeOf(std::u16string_view word);

/// Gives each word a capital and small letters after it, as names have them: "O'Brien", "McDonald", "Saint-Denis".
void CapitaliseInPlace(std::u16string& text);

[[nodiscard]] std::u16string ApplyCaseMode(std::u16string text, CaseMode mode);

}  // namespace pondra
