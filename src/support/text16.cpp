/*
 * Classifies and maps 16-bit units through ICU's character properties, and converts numbers by way
 * of narrow ASCII text. Each unit is looked at alone, so the halves of a surrogate pair are never
 * joined. Both number readers share one template, which trims, narrows and parses, and moves the
 * caller's view only on success.
 */
#include "support/text16.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>

namespace pondra {
namespace {

constexpr char16_t c_firstNonAscii = 0x80;

std::u16string MapCharacters(std::u16string_view text, char16_t (*map)(char16_t)) {
  std::u16string mapped(text);
  std::ranges::transform(mapped, mapped.begin(), map);
  return mapped;
}

template <class Number>
std::optional<Number> ConsumeNumber(std::u16string_view& text) {
  // All trimming is done on a copy, so a failed read leaves even the leading white space in
  // `text`.
  std::u16string_view rest = TrimLeft(text);
  // from_chars takes no plus sign.
  if (rest.starts_with(u'+') && !rest.starts_with(u"+-")) rest.remove_prefix(1);

  // Leaving out other letters keeps "inf" and "nan", with which names may begin, from being read as numbers.
  const std::string digits = WideToAscii(rest.substr(0, rest.find_first_not_of(u"0123456789+-.eE")));
  Number number{};
  // Parsing stops at the first character that does not fit the type: "12.5" read as an integer
  // gives 12 and leaves ".5".
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc()) return std::nullopt;
  // Narrowing gives one char for each 16-bit unit, so an offset in `digits` is also one in `rest`.
  text = rest.substr(stop - digits.data());
  return number;
}

template <class Number>
std::u16string FormatNumber(Number number) {
  char digits[32];
  // to_chars writes no terminator; its end pointer bounds the text. The longest results, 20
  // characters for an int64_t and 24 for a double, fit the buffer.
  return {digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr};
}

}  // namespace

bool IsWhiteSpace(char16_t character) {
  if (character < c_firstNonAscii) return character == u' ' || (character >= u'\t' && character <= u'\r');
  return u_isUWhiteSpace(character);
}

bool IsAlphanumeric(char16_t character) { return u_isalnum(character); }

bool IsPunctuation(char16_t character) { return (U_GET_GC_MASK(character) & (U_GC_P_MASK | U_GC_S_MASK)) != 0; }

bool IsLowerCase(char16_t character) { return u_islower(character); }

char16_t ToUpperCase(char16_t character) { return static_cast<char16_t>(u_toupper(character)); }

char16_t ToLowerCase(char16_t character) { return static_cast<char16_t>(u_tolower(character)); }

std::u16string ToUpperCase(std::u16string_view text) { return MapCharacters(text, ToUpperCase); }

std::u16string ToLowerCase(std::u16string_view text) { return MapCharacters(text, ToLowerCase); }

std::u16string_view TrimLeft(std::u16string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  return text;
}

std::u16string_view TrimRight(std::u16string_view text) {
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<double> ConsumeDouble(std::u16string_view& text) { return ConsumeNumber<double>(text); }

std::optional<int32_t> ConsumeInt(std::u16string_view& text) { return ConsumeNumber<int32_t>(text); }

std::u16string FormatInt(int64_t value) { return FormatNumber(value); }

std::u16string FormatDouble(double value) { return FormatNumber(value); }

std::string WideToAscii(std::u16string_view text) {
  std::string ascii;
  // A surrogate pair becomes two asterisks, which keeps indexes equal to those of the input.
  for (const char16_t character : text.substr(0, text.find(u'\0'))) {
    ascii += character < c_firstNonAscii ? static_cast<char>(character) : '*';
  }
  return ascii;
}

}  // namespace pondra
