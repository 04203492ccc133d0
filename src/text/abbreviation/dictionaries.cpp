/*
 * Turns the records that a host supplies into the keyword tables of a named dictionary.
 * `LoadAbbreviationDictionary` goes through the record types one by one: it filters the records,
 * finds or adds the entry, and fills its table if that is still lacking. `KeywordCollector` splits
 * the texts into words and drops repeated keywords. The TRAN records also settle the language of
 * the entry, which decides whether that table matches whole words or the ends of words. The
 * members of `Eng` pass the host's calls on to these functions with the engine's own set.
 */
#include "text/abbreviation/dictionaries.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/eng.h"
#include "model/style/dictionary.h"
#include "support/log.h"
#include "support/text16.h"
#include "text/abbreviation/dictionary_set.h"
#include "text/abbreviation/word_case.h"

namespace pondra {
namespace {

constexpr LogCategory c_log = LogCategory::DebugAbbreviation;
constexpr char16_t c_quote = u'"';

/// The records of one type, and the table that they go into.
struct Section {
  DictionaryRecordType type;
  const char* name;
  // A pointer to member, so that one loop can fill any of the three tables.
  std::optional<AbbDic> DictionaryEntry::*table;
};

constexpr Section c_sections[] = {
    {DictionaryRecordType::End, "END", &DictionaryEntry::endTable},
    {DictionaryRecordType::Key, "KEY", &DictionaryEntry::keyTable},
    {DictionaryRecordType::Tran, "TRAN", &DictionaryEntry::tranTable},
};

/// A language is known by its word for a street.
struct Language {
  std::u16string_view keyword;
  LanguageFamily family;
  const char* name;
};

constexpr Language c_languages[] = {
    {u"ROAD", LanguageFamily::English, "English"},   {u"STRAAT", LanguageFamily::Germanic, "Dutch"},
    {u"GATAN", LanguageFamily::Germanic, "Swedish"}, {u"STRASSE", LanguageFamily::Germanic, "German"},
    {u"GADE", LanguageFamily::Germanic, "Danish"},   {u"GATEN", LanguageFamily::Germanic, "Norwegian"},
};

// Indexed by the value of `LanguageFamily`, so the order must follow that enum.
constexpr const char* c_familyNames[] = {"NONE", "ENGLISH", "ROMANCE", "GERMANIC"};

bool EndsPlainWord(char16_t character) { return character == c_quote || IsWhiteSpace(character); }

/// Takes the characters before the next white space or quote off the front of `text`.
std::u16string_view ConsumePlainWord(std::u16string_view& text) {
  // The word is empty when `text` begins with a quote or white space, and then nothing is taken
  // off. The callers deal with such a character first, or their loops would not end.
  const std::u16string_view word(text.begin(), std::ranges::find_if(text, EndsPlainWord));
  text.remove_prefix(word.size());
  return word;
}

/// The same for a text that begins with a quote. Without a closing one the word runs to the end.
std::u16string_view ConsumeQuotedWord(std::u16string_view& text) {
  text.remove_prefix(1);
  const std::u16string_view word = text.substr(0, text.find(c_quote));
  // The extra 1 takes off the closing quote. After the opening one, `A B" C` gives `A B` and
  // leaves ` C`. With no closing quote, `AB` has 2 characters and not 3 to take off; the minimum
  // keeps the count within the text.
  text.remove_prefix(std::min(word.size() + 1, text.size()));
  return word;
}

// Quotes only separate words here: `"A B"` is a keyword of two words, while as an abbreviation it
// is one alternative. A keyword of blanks or quotes gives no words.
Words SplitKeywordWords(std::u16string_view text) {
  Words words;
  while (!text.empty()) {
    if (EndsPlainWord(text.front())) {
      text.remove_prefix(1);
    } else {
      words.emplace_back(ConsumePlainWord(text));
    }
  }
  return words;
}

/// A text without words gives one that is empty: its keyword is simply left out of the label.
Words SplitAbbreviationWords(std::u16string_view text) {
  Words words;
  // Trimming before each test means that the front is a quote or part of a word, so every turn
  // takes something off. `ST "S T" ""` gives three alternatives, the last one empty.
  for (text = TrimLeft(text); !text.empty(); text = TrimLeft(text)) {
    words.emplace_back(text.front() == c_quote ? ConsumeQuotedWord(text) : ConsumePlainWord(text));
  }
  if (words.empty()) words.emplace_back();
  return words;
}

// The pointers lead into the library's own records, so the library must outlive the result.
// Alternatives are counted after splitting, so an END record with the single quoted text `"A B"`
// is kept.
std::vector<const DictionaryRecord*> UsableRecords(const DicRecLib& library, DictionaryRecordType type) {
  std::vector<const DictionaryRecord*> usable;
  for (const DictionaryRecord& record : library.records()) {
    if (record.recordType != type) continue;
    const bool ambiguous = type == DictionaryRecordType::End && SplitAbbreviationWords(record.abbreviation).size() > 1;
    if (!ambiguous) usable.push_back(&record);
  }
  return usable;
}

// The whole keyword must match, apart from ASCII case. An unknown one is logged as English but
// returns `None`, which lets `LoadTable` ask again with the next record.
LanguageFamily DetectDictionaryLanguage(std::u16string_view keyword) {
  const auto found = std::ranges::find_if(
      c_languages, [keyword](const Language& language) { return EqualNoCaseAscii(keyword, language.keyword); });
  const bool known = found != std::end(c_languages);
  LogLine(c_log, "Language = ", known ? found->name : "English");
  if (!known) return LanguageFamily::None;

  LogLine(c_log, "  lang=", c_familyNames[static_cast<int>(found->family)]);
  return found->family;
}

/// The keywords of a table that is being loaded.
class KeywordCollector {
 public:
  void AddDictionaryRecord(const DictionaryRecord& record) {
    Words words = SplitKeywordWords(record.keyword);
    // Inserting is also the test: it fails when the word is there already, in whatever ASCII case.
    // Keywords of several words are not compared, and one without words is passed over silently.
    if (words.size() == 1 && !m_singleWords.insert(words.front()).second) {
      LogLine(c_log, "keyword duplicated: ", record.keyword);
    } else if (!words.empty()) {
      m_keywords.push_back({std::move(words), SplitAbbreviationWords(record.abbreviation)});
    }
  }

  // Moves the keywords out, so the collector is used up afterwards.
  AbbDic FinalizeDictionaryTable(KeywordMatching matching) && { return {std::move(m_keywords), matching}; }

 private:
  std::vector<DictionaryKeyword> m_keywords;
  std::set<std::u16string, LessNoCaseAscii> m_singleWords;
};

void LoadTable(DictionaryEntry& entry, const Section& section, std::span<const DictionaryRecord* const> records) {
  const bool isTran = section.type == DictionaryRecordType::Tran;
  KeywordCollector keywords;
  for (const DictionaryRecord* const record : records) {
    // The first keyword that is recognised decides. With GASSE, STRASSE and ROAD in that order,
    // GASSE leaves the language open, STRASSE makes it Germanic, and ROAD is no longer asked.
    if (isTran && entry.language == LanguageFamily::None) entry.language = DetectDictionaryLanguage(record->keyword);
    keywords.AddDictionaryRecord(*record);
    LogLine(c_log, "  ", record->keyword, " - ", record->abbreviation);
  }
  // Chosen after the loop, as any of the records may have settled the language.
  const bool bySuffix = isTran && entry.language == LanguageFamily::Germanic;
  entry.*section.table =
      std::move(keywords).FinalizeDictionaryTable(bySuffix ? KeywordMatching::Suffix : KeywordMatching::WholeWords);
}

// Adding an entry can move the others in memory, so the reference holds only until the next one is
// added. New entries go to the end, which keeps existing indices valid.
DictionaryEntry& FindOrAddEntry(DictionarySet& set, std::u16string_view name) {
  if (const int32_t index = FindDictionaryByName(set, name); index >= 0) return set.m_abbDictionaries[index];
  DictionaryEntry& entry = set.m_abbDictionaries.emplace_back();
  entry.name = name;
  return entry;
}

}  // namespace

void LoadAbbreviationDictionary(DictionarySet& set, std::u16string_view name, const DicRecLib& library) {
  if (library.records().empty()) return;
  LogLine(c_log, "DIC name=", name);
  for (const Section& section : c_sections) {
    const std::vector<const DictionaryRecord*> records = UsableRecords(library, section.type);
    if (records.empty()) {
      // The entry is looked up only when there are usable records, so a library without them
      // leaves no empty dictionary behind. If a dictionary has a KEY table and a second library
      // brings KEY and TRAN, only TRAN is loaded.
      LogLine(c_log, " ", section.name, "=0");
    } else if (DictionaryEntry& entry = FindOrAddEntry(set, name); !(entry.*section.table)) {
      LogLine(c_log, " ", section.name, "=", records.size());
      LoadTable(entry, section, records);
    }
  }
}

int32_t FindDictionaryByName(const DictionarySet& set, std::u16string_view name) {
  const auto found = std::ranges::find(set.m_abbDictionaries, name, &DictionaryEntry::name);
  return found == set.m_abbDictionaries.end() ? -1 : static_cast<int32_t>(found - set.m_abbDictionaries.begin());
}

// Indices count from 0 again afterwards, so one obtained earlier may come to mean another
// dictionary.
void ClearDictionarySet(DictionarySet& set) { set = {}; }

// The members of Eng through which the host loads the abbreviation dictionaries.

void Eng::AddAbbreviationDictionary(std::u16string_view name, PondraEngine::DicRecLib* library) {
  // The cast gives null for a null pointer or another implementation of the interface, and the
  // call then does nothing.
  if (const auto* const records = dynamic_cast<DicRecLib*>(library)) {
    LoadAbbreviationDictionary(dictionarySet(), name, *records);
  }
}

int32_t Eng::FindDictionary(std::u16string_view name) { return FindDictionaryByName(dictionarySet(), name); }

void Eng::ClearDictionaries() { ClearDictionarySet(dictionarySet()); }

}  // namespace pondra
