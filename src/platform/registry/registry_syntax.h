#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pondra/registry.h"

// The lines of the registry's file, as "pondra/registry.h" describes them.

namespace pondra {

inline constexpr char16_t c_keySeparator = u'\\';

struct NamedRegistryValue {
  std::u16string name;
  RegistryValue value;
};

/// `path` with single separators between its names and none at its ends.
std::u16string NormaliseKeyPath(std::u16string_view path);

/// Whether a line is meant to begin a key's section, be it damaged or not.
bool IsKeyLine(std::string_view line);

/// The path in a line "[path]"; empty when the line is damaged.
std::u16string ParseKeyLine(std::string_view line);

/// What a line "name = value" says; nothing for a comment, a blank line or a damaged one.
std::optional<NamedRegistryValue> ParseValueLine(std::string_view line);

std::string FormatKeyLine(std::u16string_view path);
std::string FormatValueLine(const NamedRegistryValue& entry);

}  // namespace pondra
