#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// What the module finds out once, when it is loaded.

namespace pondra {

/// A language without its region. Only those that change anything have names.
enum class PrimaryLanguage : uint16_t { Arabic = 0x01, English = 0x09, Hebrew = 0x0D, Thai = 0x1E };

struct LanguageFlags {
  PrimaryLanguage language = PrimaryLanguage::English;
  bool rightToLeft = false;           ///< Maps are labelled in their mirror image.
  bool rightToLeftInterface = false;  ///< Messages too are wanted in the right-to-left language.

  /// The script is one that only the host can measure.
  bool HasComplexScript() const;

  /// Messages are wanted in a language other than English.
  bool WantsTranslation() const;
};

/// A switch for right-to-left text: on unless the variable is "false", `fallback` when it is not set, and always off
/// for a language other than Arabic and Hebrew.
bool GetRtlEnvironmentFlag(PrimaryLanguage language, const char* variable, bool fallback);

/// The flags as the environment has them now, and as it had them when the module was loaded.
LanguageFlags ReadLanguageFlags();
const LanguageFlags& ProcessLanguage();

/// The full path of the module's file.
const std::filesystem::path& ModuleFile();

/// The source of the module's messages: its own texts, or a library of translated ones that lies beside it and exports
/// `const char16_t* PondraText(int32_t id)`.
class ResourceModule {
 public:
  /// The one for the user's language.
  static const ResourceModule& Current();

  explicit ResourceModule(const LanguageFlags& flags);
  ResourceModule(const ResourceModule&) = delete;
  ~ResourceModule();

  /// Numbers 1 to 10 are the engine's error codes. Empty for a number without a text.
  std::u16string_view LoadText(int32_t id) const;

 private:
  void* m_library = nullptr;
};

}  // namespace pondra
