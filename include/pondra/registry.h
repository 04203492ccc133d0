#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The registry: a tree of keys with named values, kept in one UTF-8 file that may be edited by hand. The file is
// $PONDRA_REGISTRY, else pondra/registry.ini in the user's configuration directory. Without it the registry is empty.
//
//     ; A comment.
//     [HKEY_CURRENT_USER\SOFTWARE\ORVO\Wendal\Pondra\Settings\Log]
//     Enable = 1
//     LogDir = "/var/log/maps"
//     @ = "the key's default value"
//
// A number is decimal, or hexadecimal after 0x. A text stands in double quotes, with the escapes \\, \", \n, \r and \0;
// so may a name. Names of keys and values are case-blind. A line that cannot be read is skipped, and writing keeps it.
// Each write replaces the file in one step; threads and processes may use the registry at the same time.

namespace pondra {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

/// How a change ended, as a system error code.
enum class RegistryStatus : int32_t {
  Success = 0,
  NotFound = 2,
  AccessDenied = 5,  ///< The file is read-only or cannot be read or replaced; it is as it was.
  InvalidName = 87,  ///< A key's name holds a line break.
};

using RegistryValue = std::variant<uint32_t, std::u16string>;

/// Names a key, which need not exist. It holds nothing open: every call sees the file as it is then.
class RegistryKey {
 public:
  /// `path` leads from the root to the key, with backslashes between the names.
  RegistryKey(RegistryRoot root, std::u16string_view path);

  /// The key at `path` below this one.
  RegistryKey SubKey(std::u16string_view path) const;

  bool Exists() const;

  /// The names of the keys directly below this one, in the file's order.
  std::vector<std::u16string> SubKeyNames() const;

  /// The value of that name, if there is one. The empty name is that of the key's default value.
  std::optional<RegistryValue> Value(std::u16string_view name) const;

  /// The same, but also empty when the value is of the other type.
  std::optional<uint32_t> Number(std::u16string_view name) const;
  std::optional<std::u16string> Text(std::u16string_view name) const;

  /// Makes the key exist, with the keys above it and if need be the file.
  RegistryStatus Create() const;

  /// Adds or replaces a value. The key must exist.
  RegistryStatus SetValue(std::u16string_view name, const RegistryValue& value) const;

  /// Removes the key with its values and all keys below it. A key above it that the file names only as part
  /// of these keys goes with them.
  RegistryStatus DeleteTree() const;

 private:
  std::u16string m_path;  ///< From the root's name on.
};

/// A registry number as a signed one; `fallback` when there is none.
int32_t GetRegInt(std::u16string_view keyPath, std::u16string_view valueName, int32_t fallback, RegistryRoot root);

}  // namespace pondra
