/*
 * Finds out, as the module loads, where its file lies, which language the user has and whether
 * translated messages are wanted. Each answer is kept in a function's static variable, so later
 * callers share the first result. The language flags and the file path together decide whether
 * ResourceModule opens a library, and LoadText falls back on the built-in texts without one.
 */
#include "com/server/start_up.h"

#include <dlfcn.h>

#include <cstdlib>
#include <iterator>

#include "pondra/process.h"
#include "support/text16.h"

namespace pondra {
namespace {

constexpr uint16_t c_primaryLanguageMask = 0x3FF;

constexpr std::u16string_view c_errorTexts[] = {
    u"Bad label", u"Out of memory",         u"Wrong shape type", u"Wrong function order", u"Disk error",
    u"User stop", u"Mismatch process flag", u"Invalid layer",    u"Bad shape feature",    u"System error"};

bool IsRightToLeft(PrimaryLanguage language) {
  return language == PrimaryLanguage::Arabic || language == PrimaryLanguage::Hebrew;
}

/// Made when the module is loaded, and destroyed when it is unloaded.
struct ModuleEntry {
  // The path comes first because the resource module builds on it. Both statics are complete
  // before this object is, so they are destroyed after it.
  ModuleEntry() {
    ModuleFile();  // The loader may know it by a relative path, which holds only until the directory changes.
    ResourceModule::Current();
    OutputDebugStringW(u"Pondra.DLL Initializing!\n");
  }
  ~ModuleEntry() { OutputDebugStringW(u"Pondra.DLL Terminating!\n"); }
} g_moduleEntry;

}  // namespace

bool LanguageFlags::HasComplexScript() const { return IsRightToLeft(language) || language == PrimaryLanguage::Thai; }

bool LanguageFlags::WantsTranslation() const {
  // English needs no translation, and Arabic and Hebrew need it only with the right-to-left
  // interface. Thai, for instance, wants it whatever the flags say.
  return language != PrimaryLanguage::English && (rightToLeftInterface || !IsRightToLeft(language));
}

bool GetRtlEnvironmentFlag(PrimaryLanguage language, const char* variable, bool fallback) {
  if (!IsRightToLeft(language)) return false;
  const char* const value = std::getenv(variable);
  // An empty variable counts as unset. Case does not matter, so "FALSE" switches off, while "0"
  // leaves the switch on.
  return value && *value ? ToLowerCase(ToUtf16(value)) != u"false" : fallback;
}

LanguageFlags ReadLanguageFlags() {
  // The mask drops the region: 0x0401 becomes 0x01, which is Arabic.
  LanguageFlags flags{static_cast<PrimaryLanguage>(GetUserDefaultLangID() & c_primaryLanguageMask)};
  flags.rightToLeft = GetRtlEnvironmentFlag(flags.language, "ORVO_RTL", true);
  flags.rightToLeftInterface = flags.rightToLeft && GetRtlEnvironmentFlag(flags.language, "ORVO_RTLUI", false);
  return flags;
}

const LanguageFlags& ProcessLanguage() {
  static const LanguageFlags flags = ReadLanguageFlags();
  return flags;
}

const std::filesystem::path& ModuleFile() {
  static const std::filesystem::path file = [] {
    Dl_info module{};
    std::error_code ignored;
    // The address of the module's own table makes dladdr report this module and not the host's
    // program. If the path cannot be resolved it is empty, hence not absolute, and no translation
    // is loaded.
    return dladdr(c_errorTexts, &module) ? std::filesystem::canonical(module.dli_fname, ignored) : "";
  }();
  return file;
}

const ResourceModule& ResourceModule::Current() {
  static const ResourceModule module(ProcessLanguage());
  return module;
}

ResourceModule::ResourceModule(const LanguageFlags& flags) {
  // By its full path, so that no search path decides which code runs.
  if (flags.WantsTranslation() && ModuleFile().is_absolute()) {
    m_library = dlopen((ModuleFile().parent_path() / "ResPondra.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
  }
}

ResourceModule::~ResourceModule() {
  if (m_library) dlclose(m_library);
}

std::u16string_view ResourceModule::LoadText(int32_t id) const {
  using Translate = const char16_t* (*)(int32_t);
  const auto translate = reinterpret_cast<Translate>(m_library ? dlsym(m_library, "PondraText") : nullptr);
  // The translated text is not copied, so the view holds only while the library is loaded. A null
  // translation falls through to the built-in table, where 1 gives "Bad label", 10 gives "System
  // error", and 0 or 11 gives an empty text.
  if (const char16_t* const text = translate ? translate(id) : nullptr) return text;
  return id >= 1 && id <= std::ssize(c_errorTexts) ? c_errorTexts[id - 1] : u"";
}

}  // namespace pondra
