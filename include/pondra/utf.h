#pragma once

#include <string>
#include <string_view>

namespace pondra {

/// UTF-8 text as UTF-16. Bytes that are not valid UTF-8 become U+FFFD.
std::u16string ToUtf16(std::string_view text);

/// UTF-16 text as UTF-8. Half a surrogate pair becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace pondra
