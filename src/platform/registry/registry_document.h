#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry_syntax.h"

namespace pondra {

/// The text of the registry's file, read as keys and values. An edit leaves all other lines as they were, comments and
/// damaged ones too. Keys are given by their normalised paths, from the root's name on.
class RegistryDocument {
 public:
  explicit RegistryDocument(std::string_view text = {});

  std::string ToText() const;

  /// Whether the key, or one below it, has a section. A root always exists.
  bool HasKey(std::u16string_view key) const;

  std::vector<std::u16string> SubKeyNames(std::u16string_view key) const;

  /// Of several lines for one value, the last holds.
  std::optional<RegistryValue> Value(std::u16string_view key, std::u16string_view name) const;

  /// Appends an empty section for the key.
  void AddSection(std::u16string_view key);

  void SetValue(std::u16string_view key, const NamedRegistryValue& entry);
  void DeleteTree(std::u16string_view key);

 private:
  struct Line {
    std::string text;
    std::u16string key;  ///< The key that the line names or gives a value of; empty when it says nothing.
    std::optional<NamedRegistryValue> entry;

    bool Sets(std::u16string_view valueKey, std::u16string_view name) const;
  };

  std::vector<Line> m_lines;
};

}  // namespace pondra
