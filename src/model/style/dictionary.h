#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "model/api/style.h"
#include "model/object.h"

namespace pondra {

using PondraEngine::DictionaryRecordType;

/// One abbreviation as the host gives it.
struct DictionaryRecord {
  std::u16string keyword;
  std::u16string abbreviation;
  DictionaryRecordType recordType = DictionaryRecordType::End;

  friend bool operator==(const DictionaryRecord&, const DictionaryRecord&) = default;
};

/// The records of one abbreviation dictionary, before the engine loads them.
class DicRecLib final : public PondraEngine::DicRecLib, public Object {
 public:
  void AddRecord(std::u16string_view keyword, std::u16string_view abbreviation, DictionaryRecordType type) override;

  /// In the order in which they were added; a keyword may occur more than once.
  const std::vector<DictionaryRecord>& records() const { return m_records; }

 private:
  std::vector<DictionaryRecord> m_records;
};

/// Keyed lists of texts that are kept for the host. No stage reads them.
class Dictionary final : public PondraEngine::Dictionary, public Object {
 public:
  using Lists = std::array<std::map<std::u16string, std::vector<std::u16string>>, 3>;

  void AddEntry(int32_t list, std::u16string_view key, std::vector<std::u16string> values) override;

  const Lists& lists() const { return m_lists; }

 private:
  Lists m_lists;
};

}  // namespace pondra
