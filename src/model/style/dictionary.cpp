/*
 * Stores abbreviation records and keyed text lists as the host adds them.
 */
#include "model/style/dictionary.h"

#include <utility>

namespace pondra {

void DicRecLib::AddRecord(std::u16string_view keyword, std::u16string_view abbreviation, DictionaryRecordType type) {
  // A keyword that abbreviates to itself is dropped.
  if (keyword == abbreviation) return;
  m_records.push_back({std::u16string(keyword), std::u16string(abbreviation), type});
}

void Dictionary::AddEntry(int32_t list, std::u16string_view key, std::vector<std::u16string> values) {
  // An unknown list number is ignored; a repeated key replaces its earlier values.
  if (list < 0 || list >= std::ssize(m_lists)) return;
  m_lists[list][std::u16string(key)] = std::move(values);
}

}  // namespace pondra
