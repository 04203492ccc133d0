/*
 * Copies the host's abbreviation dictionaries into the engine, one record library for each
 * dictionary, after clearing what the engine had. A host that gives no count leaves the engine
 * without dictionaries.
 */
#include "com/input/dictionaries.h"

#include "com/host_calls.h"
#include "model/api/style.h"
#include "support/text16.h"

namespace pondra {
namespace {

std::u16string TrimDictionaryKeyword(std::u16string_view keyword) {
  keyword = TrimLeft(TrimRight(keyword));
  // White space goes first, so that quotes at the ends can be seen. The two quotes must be of the
  // same sort, and a single quote character alone stays a keyword. Spaces within the quotes are
  // kept: "St" gives St, but " St " keeps both spaces.
  const bool quoted =
      keyword.size() >= 2 && keyword.front() == keyword.back() && (keyword[0] == u'"' || keyword[0] == u'\'');
  return std::u16string(quoted ? keyword.substr(1, keyword.size() - 2) : keyword);
}

void LoadHostAbbreviationDictionary(PondraEngine::LabelEngine& engine, const ComPtr<HostDictionary>& dictionary) {
  const std::u16string name = AskText(dictionary, &HostDictionary::GetName);
  PondraEngine::DicRecLib* const records = engine.CreateDicRecLib();
  for (int32_t i = 0, count = Ask(dictionary, &HostDictionary::GetEntryCount); i < count; ++i) {
    const auto entry = AskObject(dictionary, &HostDictionary::GetEntry, i);
    const std::u16string keyword = TrimDictionaryKeyword(AskText(entry, &HostDictionaryEntry::GetKeyword));
    if (keyword.empty()) continue;
    const std::u16string translation = AskText(entry, &HostDictionaryEntry::GetTranslation);
    // The translation is passed on as the host gives it, neither trimmed nor unquoted.
    records->AddRecord(keyword, translation,
                       static_cast<PondraEngine::DictionaryRecordType>(Ask(entry, &HostDictionaryEntry::GetType)));
  }
  engine.AddAbbreviationDictionary(name, records);
}

}  // namespace

void LoadHostAbbreviationDictionaries(PondraEngine::LabelEngine& engine, HostDictionaryCollection& dictionaries) {
  engine.ClearDictionaries();
  for (int32_t i = 0, count = Ask(&dictionaries, &HostDictionaryCollection::GetDictionaryCount); i < count; ++i) {
    if (const auto dictionary = AskObject(&dictionaries, &HostDictionaryCollection::GetDictionary, i))
      LoadHostAbbreviationDictionary(engine, dictionary);
  }
}

}  // namespace pondra
