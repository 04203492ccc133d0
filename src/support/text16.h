#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pondra/utf.h"

// Classes, case and numbers of 16-bit text. None of it depends on the locale.

namespace pondra {

/// Unicode white space, the no-break spaces included.
bool IsWhiteSpace(char16_t character);

/// What separates the words of a label: white space, and U+0001, which stands between the host's text segments.
inline bool IsBlankChar(char16_t character) { return character == u'\x01' || IsWhiteSpace(character); }

/// A letter or a decimal digit of any script.
bool IsAlphanumeric(char16_t character);

/// A punctuation mark or a symbol such as "+" or "<".
bool IsPunctuation(char16_t character);

bool IsLowerCase(char16_t character);

/// The character in the other case, or itself when no single character stands for that.
char16_t ToUpperCase(char16_t character);
char16_t ToLowerCase(char16_t character);

/// The text with the case of each character changed. Its length stays, and with it the index of every character.
std::u16string ToUpperCase(std::u16string_view text);
std::u16string ToLowerCase(std::u16string_view text);

/// The text without its leading, or its trailing, white space.
std::u16string_view TrimLeft(std::u16string_view text);
std::u16string_view TrimRight(std::u16string_view text);

/// Reads a decimal number from the front of `text`, after any white space, and moves `text` past it. Without a number
/// there, or with one beyond the type's range, the result is empty and `text` stays as it was.
std::optional<double> ConsumeDouble(std::u16string_view& text);
std::optional<int32_t> ConsumeInt(std::u16string_view& text);

/// The number that a text begins with ("120 m" gives 120); 0 when none can be read.
inline double ParseTextAsDouble(std::u16string_view text) { return ConsumeDouble(text).value_or(0.0); }
inline int32_t ParseTextAsInt(std::u16string_view text) { return ConsumeInt(text).value_or(0); }

/// An integer in decimal.
std::u16string FormatInt(int64_t value);

/// The shortest text that reads back as `value`.
std::u16string FormatDouble(double value);

/// The text up to its first NUL, with "*" for each character from U+0080 up.
std::string WideToAscii(std::u16string_view text);

}  // namespace pondra
