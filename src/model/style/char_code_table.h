#pragma once

#include <array>
#include <map>

namespace pondra {

/// A value for each 16-bit character. The codes below 256, which make up most texts, always have an entry and need no
/// search; any other code has one only once it is stored.
template <typename Value>
class CharCodeTable {
 public:
  /// Null when the code has no entry.
  Value* Find(char16_t code) {
    if (code < m_direct.size()) return &m_direct[code];
    const auto found = m_others.find(code);
    return found == m_others.end() ? nullptr : &found->second;
  }

  /// Makes the entry if need be.
  Value& operator[](char16_t code) { return code < m_direct.size() ? m_direct[code] : m_others[code]; }

 private:
  std::array<Value, 256> m_direct{};
  std::map<char16_t, Value> m_others;
};

}  // namespace pondra
