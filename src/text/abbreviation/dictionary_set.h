#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/abbreviation/keyword_table.h"

namespace pondra {

/// In a Germanic language the word for a street ends a compound, and is abbreviated there. All others go as English.
enum class LanguageFamily : int32_t { None = 0, English = 1, Romance = 2, Germanic = 3 };

/// One loaded dictionary. It lacks the tables for which it had no usable record.
struct DictionaryEntry {
  std::u16string name;
  LanguageFamily language = LanguageFamily::None;
  std::optional<AbbDic> endTable;   ///< Rewrites every text once, whether it fits or not.
  std::optional<AbbDic> keyTable;   ///< Abbreviates any word but the last.
  std::optional<AbbDic> tranTable;  ///< Abbreviates the last word or, in a Germanic language, the end of any word.
};

/// The abbreviation dictionaries that the host has loaded.
struct DictionarySet {
  std::vector<DictionaryEntry> m_abbDictionaries;  ///< By the index that label classes carry.

  /// Null for an index outside the set: a class may carry any, and the host may have cleared the set since.
  const DictionaryEntry* At(int32_t index) const {
    return index >= 0 && index < std::ssize(m_abbDictionaries) ? &m_abbDictionaries[index] : nullptr;
  }
};

}  // namespace pondra
