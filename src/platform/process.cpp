/*
 * Tells the user's language as a Windows language identifier, taken from the locale variables, and
 * writes debug text to standard error while a debugger is attached.
 */
#include "pondra/process.h"

#include <unicode/uloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "pondra/utf.h"

namespace pondra {
namespace {

constexpr uint16_t c_english = 0x0409;

/// The language and region of the user's locale, such as "he_IL"; empty without one.
std::string UserLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* const value = std::getenv(variable);
    // An empty variable counts as unset, so the next one decides.
    if (!value || !*value) continue;
    const std::string locale = value;
    return locale.substr(0, locale.find_first_of(".@"));
  }
  return {};
}

bool IsBeingDebugged() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    // The kernel gives 0 here when no process traces this one.
    if (word == "TracerPid:") return status >> word && word != "0";
  }
  return false;
}

}  // namespace

uint16_t GetUserDefaultLangID() {
  const std::string locale = UserLocale();
  if (locale.empty() || locale == "C" || locale == "POSIX") return c_english;
  // The low 16 bits of a locale identifier are its language identifier.
  return static_cast<uint16_t>(uloc_getLCID(locale.c_str()));
}

void OutputDebugStringW(std::u16string_view text) {
  if (IsBeingDebugged()) std::fputs(ToUtf8(text).c_str(), stderr);
}

}  // namespace pondra
