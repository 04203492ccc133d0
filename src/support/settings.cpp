/*
 * Reads and writes single values below the current user's registry root, building the key anew for
 * each call. Reads turn an absent result into 0 or an empty text, while writes hand their status
 * back to the caller.
 */
#include "support/settings.h"

namespace pondra {
namespace {

constexpr size_t c_longestSettingText = 999;

RegistryKey UserKey(std::u16string_view keyPath) { return {RegistryRoot::CurrentUser, keyPath}; }

}  // namespace

uint32_t ReadRegDword(std::u16string_view keyPath, std::u16string_view valueName) {
  return UserKey(keyPath).Number(valueName).value_or(0);
}

bool ReadRegBool(std::u16string_view keyPath, std::u16string_view valueName) {
  return ReadRegDword(keyPath, valueName) != 0;
}

std::u16string ReadRegString(std::u16string_view valueName, std::u16string_view keyPath) {
  const std::u16string text = UserKey(keyPath).Text(valueName).value_or(u"");
  // Checked before the cut at the first NUL: 1200 characters with a NUL at index 5 give an empty
  // text.
  if (text.size() > c_longestSettingText) return {};
  return text.substr(0, text.find(u'\0'));
}

RegistryStatus WriteRegString(std::u16string_view valueName, std::u16string_view text, std::u16string_view keyPath) {
  return UserKey(keyPath).SetValue(valueName, std::u16string(text));
}

RegistryStatus WriteRegDword(std::u16string_view keyPath, std::u16string_view valueName, uint32_t value) {
  return UserKey(keyPath).SetValue(valueName, value);
}

}  // namespace pondra
