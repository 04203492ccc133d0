#pragma once

#include <cstdint>
#include <string_view>

namespace pondra {

/// The user's language, from LC_ALL, LC_MESSAGES or LANG; English without any. The low ten bits are the language, the
/// others its region.
uint16_t GetUserDefaultLangID();

/// Shows a text to whoever is debugging the process, on the standard error stream. Without a debugger it does nothing.
void OutputDebugStringW(std::u16string_view text);

}  // namespace pondra
