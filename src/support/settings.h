#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pondra/registry.h"

// What an administrator can change without the host's help: values in the current user's registry. Each call looks at
// the registry's file, so read a setting before a loop and not in it.

namespace pondra {

/// The key of the log's switches, and of the limits and overrides of a run.
constexpr std::u16string_view LogSettingsKey() { return uR"(SOFTWARE\ORVO\Wendal\Pondra\Settings\Log)"; }

/// The key of the debug-drawing switches.
constexpr std::u16string_view DebugSettingsKey() { return uR"(SOFTWARE\ORVO\Wendal\Pondra\Settings\Debug)"; }

/// A number; 0 when the key or the value is missing, or the value is a text.
uint32_t ReadRegDword(std::u16string_view keyPath, std::u16string_view valueName);

/// Whether a number is there and is not 0.
bool ReadRegBool(std::u16string_view keyPath, std::u16string_view valueName);

/// A text; empty when it is missing, is a number or has 1000 characters or more. The name comes first here.
std::u16string ReadRegString(std::u16string_view valueName, std::u16string_view keyPath);

/// Store a value in a key that exists. The key is never created, so a run leaves no registry where there was none.
RegistryStatus WriteRegString(std::u16string_view valueName, std::u16string_view text, std::u16string_view keyPath);
RegistryStatus WriteRegDword(std::u16string_view keyPath, std::u16string_view valueName, uint32_t value);

}  // namespace pondra
