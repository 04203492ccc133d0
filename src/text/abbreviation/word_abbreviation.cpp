#include "text/abbreviation/word_abbreviation.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/eng.h"
#include "model/style/placement_properties.h"
#include "text/abbreviation/dictionary_set.h"
#include "text/abbreviation/separated_words.h"
#include "text/abbreviation/word_case.h"

namespace pondra {
namespace {

/// The text as it is counts too.
constexpr size_t c_maxVariants = c_maxDictionaryForms + 1;

/// The keyword that begins at a word, if any.
struct Match {
  const DictionaryKeyword* keyword = nullptr;
  const AbbDic* table = nullptr;
  CaseMode caseMode = CaseMode::AsInDictionary;

  bool IsFound() const { return keyword != nullptr; }
  bool IsSuffix() const { return IsFound() && table->matching() == KeywordMatching::Suffix; }
};

/// A text, the keywords that were found in it, and the variants that they have given so far.
class LabelWordList {
 public:
  explicit LabelWordList(SeparatedWords text)
      : m_text(std::move(text)), m_matches(m_text.words.size()), m_variants{m_text.words} {}

  int WordCount() const { return static_cast<int>(m_matches.size()); }

  /// Looks up the words from `word` on. A keyword of several words takes those that follow from their own matches.
  void MatchWord(const AbbDic& table, int word);

  bool IsMatched(int word) const { return m_matches[word].IsFound(); }
  bool AnyMatched() const { return std::ranges::any_of(m_matches, &Match::IsFound); }
  bool AllMatchedFrom(int word) const {
    return std::ranges::all_of(std::span(m_matches).subspan(word), &Match::IsFound);
  }

  /// Has each alternative written in the case of its word.
  void FollowCaseOfWords();

  /// For each match from `table`, first to last: adds a copy of every variant so far with each alternative.
  void ApplyKeywordMatches(const AbbDic& table);

  /// The text with the last alternative of every match.
  std::u16string ShortestText() const { return Join(m_variants.back()).text; }

  DictionaryForms BuildWordListForms() const;

 private:
  void ApplyKeywordMatch(int word);
  Words WithAlternative(Words variant, int word, const std::u16string& alternative) const;
  size_t StemLength(int word) const { return m_text.words[word].size() - m_matches[word].keyword->words[0].size(); }
  WordForm Join(const Words& variant) const;

  SeparatedWords m_text;
  std::vector<Match> m_matches;   ///< By word.
  std::vector<Words> m_variants;  ///< The first is the text itself. A word that has been left out is empty.
};

void LabelWordList::MatchWord(const AbbDic& table, int word) {
  const Match match{table.FindKeyword(std::span(m_text.words).subspan(word)), &table};
  if (!match.IsFound()) return;
  if (!match.IsSuffix()) std::fill_n(m_matches.begin() + word, match.keyword->words.size(), Match{});
  m_matches[word] = match;
}

void LabelWordList::FollowCaseOfWords() {
  for (int word = 0; word < WordCount(); ++word) {
    const CaseMode mode = CaseModeOf(m_text.words[word]);
    // The capital of a compound stays with its stem.
    m_matches[word].caseMode = mode == CaseMode::Capitalised && m_matches[word].IsSuffix() ? CaseMode::Lower : mode;
  }
}

void LabelWordList::ApplyKeywordMatches(const AbbDic& table) {
  for (int word = 0; word < WordCount(); ++word) {
    if (m_matches[word].table == &table) ApplyKeywordMatch(word);
  }
}

void LabelWordList::ApplyKeywordMatch(int word) {
  const Words& alternatives = m_matches[word].keyword->abbreviations;
  Words shortest = WithAlternative(m_variants.back(), word, alternatives.back());

  const size_t numEarlier = m_variants.size();
  for (const std::u16string& alternative : alternatives) {
    for (size_t earlier = 0; earlier < numEarlier && m_variants.size() < c_maxVariants; ++earlier) {
      m_variants.push_back(WithAlternative(m_variants[earlier], word, alternative));
    }
  }
  // It is the last anyway, unless the list has been cut short.
  m_variants.back() = std::move(shortest);
}

Words LabelWordList::WithAlternative(Words variant, int word, const std::u16string& alternative) const {
  const Match& match = m_matches[word];
  if (match.IsSuffix()) {
    variant[word].resize(StemLength(word));
  } else {
    std::fill_n(variant.begin() + word, match.keyword->words.size(), std::u16string());
  }
  variant[word] += ApplyCaseMode(alternative, match.caseMode);
  return variant;
}

WordForm LabelWordList::Join(const Words& variant) const {
  WordForm form;
  for (int word = 0; word < WordCount(); ++word) {
    if (variant[word].empty()) continue;
    if (!form.text.empty()) form.text += m_text.separators[word - 1];
    if (m_matches[word].IsSuffix()) form.hyphenPoint = static_cast<int32_t>(form.text.size() + StemLength(word));
    form.text += variant[word];
  }
  return form;
}

DictionaryForms LabelWordList::BuildWordListForms() const {
  DictionaryForms forms;
  forms.whole = Join(m_variants.front());
  for (const Words& variant : std::span(m_variants).subspan(1)) forms.abbreviated.push_back(Join(variant));
  for (const Match& match : m_matches) forms.matchedWords.push_back(match.IsFound());
  return forms;
}

/// The first word is left alone when another has matched.
void MatchTranKeywords(LabelWordList& list, const AbbDic& table, bool germanic) {
  const int last = list.WordCount() - 1;
  for (int word = last; word >= (germanic ? 0 : last); --word) {
    if (word > 0 || !list.AnyMatched()) list.MatchWord(table, word);
  }
}

/// Outside the Germanic languages one word stays whole, so that "North Street" does not become "N St". Returns whether
/// any keyword was found.
bool MatchKeyKeywords(LabelWordList& list, const AbbDic& table, bool germanic) {
  bool found = false;
  for (int word = list.WordCount() - 2; word >= 0; --word) {
    const bool isOnlyWholeWord = word == 0 && !germanic && list.AllMatchedFrom(1);
    if (list.IsMatched(word) || isOnlyWholeWord) continue;
    list.MatchWord(table, word);
    found = found || list.IsMatched(word);
  }
  return found;
}

void ApplyDictionaryToWords(LabelWordList& list, const DictionaryEntry& dictionary) {
  const bool germanic = dictionary.language == LanguageFamily::Germanic;
  if (dictionary.tranTable) MatchTranKeywords(list, *dictionary.tranTable, germanic);
  const bool keyFound = dictionary.keyTable && MatchKeyKeywords(list, *dictionary.keyTable, germanic);
  if (!keyFound) list.FollowCaseOfWords();

  // What is applied first gives the lowest levels.
  std::array tables{&dictionary.tranTable, &dictionary.keyTable};
  if (germanic) std::ranges::reverse(tables);
  for (const std::optional<AbbDic>* const table : tables) {
    if (*table) list.ApplyKeywordMatches(**table);
  }
}

void ApplyEndingRecords(LabelWordList& list, const AbbDic& table) {
  for (int word = list.WordCount() - 1; word >= 0; --word) list.MatchWord(table, word);
  list.ApplyKeywordMatches(table);
}

}  // namespace

DictionaryForms ComputeLabelAbbreviations(const Eng& eng, const LabelPlacementProperties& properties,
                                          std::u16string_view text) {
  const DictionaryEntry* const dictionary = eng.dictionarySet().At(properties.dictionaryIndex);
  if (!dictionary || properties.abbreviation == AbbreviationMode::None) return {};

  LabelWordList list(SplitLabelWords(text, properties));
  if (list.WordCount() == 0) return {};
  ApplyDictionaryToWords(list, *dictionary);
  return list.AnyMatched() ? list.BuildWordListForms() : DictionaryForms{};
}

std::u16string AbbreviateForLabelClass(const Eng& eng, const LabelPlacementProperties& properties,
                                       std::u16string_view text) {
  const DictionaryEntry* const dictionary = eng.dictionarySet().At(properties.dictionaryIndex);
  if (!dictionary || !dictionary->endTable) return std::u16string(text);

  LabelWordList list(SplitLabelWords(text, properties));
  ApplyEndingRecords(list, *dictionary->endTable);
  return list.AnyMatched() ? list.ShortestText() : std::u16string(text);
}

}  // namespace pondra
