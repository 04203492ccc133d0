#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "support/scratch_registry.h"

namespace pondra {

/// Switches the log on for its scope, in a scratch registry, and reads back what was written:
///
///     const LogCapture log({u"Warning"});
///     ...
///     EXPECT_THAT(log.Text(), HasSubstr("raster too large"));
class LogCapture {
 public:
  /// `switches` are the log settings to turn on: categories, "PrintCategory", "Standard".
  explicit LogCapture(std::initializer_list<std::u16string_view> switches);
  ~LogCapture();

  /// The log file so far. Each line has its line break before it.
  std::string Text() const { return FileText(file()); }

  std::filesystem::path file() const { return m_registry.directory() / "PondraCoreC.log"; }

  /// For further settings.
  const ScratchRegistry& registry() const { return m_registry; }

 private:
  ScratchRegistry m_registry;
};

}  // namespace pondra
