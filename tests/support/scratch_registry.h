#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pondra/registry.h"

namespace pondra {

/// Gives a test an empty registry in a directory of its own, and removes both when its scope ends.
class ScratchRegistry {
 public:
  ScratchRegistry();
  ~ScratchRegistry();

  ScratchRegistry(const ScratchRegistry&) = delete;
  ScratchRegistry& operator=(const ScratchRegistry&) = delete;

  /// Stores a setting of the current user, creating its key: `Set(LogSettingsKey(), u"Append", 1u)`.
  void Set(std::u16string_view keyPath, std::u16string_view name, const RegistryValue& value) const;

  const std::filesystem::path& directory() const { return m_directory; }
  std::filesystem::path file() const { return m_directory / "registry.ini"; }

 private:
  std::filesystem::path m_directory;
  std::optional<std::string> m_previousFile;
};

/// All that a file holds; empty when there is none.
std::string FileText(const std::filesystem::path& path);

}  // namespace pondra
