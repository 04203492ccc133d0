/*
 * Converts between UTF-8 and UTF-16 through ICU, which puts U+FFFD in place of ill-formed input,
 * so neither direction reports an error.
 */
#include "pondra/utf.h"

#include <unicode/unistr.h>

#include <cstdint>

namespace pondra {

std::u16string ToUtf16(std::string_view text) {
  const auto converted = icu::UnicodeString::fromUTF8({text.data(), static_cast<int32_t>(text.size())});
  return {converted.getBuffer(), static_cast<size_t>(converted.length())};
}

std::string ToUtf8(std::u16string_view text) {
  std::string converted;
  icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(converted);
  return converted;
}

}  // namespace pondra
