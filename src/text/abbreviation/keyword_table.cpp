/*
 * Finds the dictionary keyword that best fits the words at the start of a text, in one of two ways
 * fixed at construction. A whole-word table is sorted once, so that a lookup can narrow it by
 * binary search to the keywords that share the first word. A suffix table keeps the given order
 * and is scanned from end to end. Both searches give up a candidate only for a strictly longer
 * one, so among equals the earlier keyword wins.
 */
#include "text/abbreviation/keyword_table.h"

#include <algorithm>
#include <utility>

#include "text/abbreviation/word_case.h"

namespace pondra {
namespace {

std::u16string_view FirstWord(const DictionaryKeyword& keyword) { return keyword.words.front(); }

int32_t CompareDictionaryKeywords(const DictionaryKeyword& a, const DictionaryKeyword& b) {
  const int32_t order = CompareNoCaseAscii(FirstWord(a), FirstWord(b));
  return order != 0 ? order : static_cast<int32_t>(std::ssize(a.words) - std::ssize(b.words));
}

bool BeginsWith(std::span<const std::u16string> words, const Words& phrase) {
  return phrase.size() <= words.size() && std::ranges::equal(words.first(phrase.size()), phrase, EqualNoCaseAscii);
}

bool HasStemAndSuffix(std::u16string_view word, std::u16string_view suffix) {
  // The strict comparison leaves a stem of at least one character, so "strasse" does not match
  // itself.
  return suffix.size() < word.size() && EqualNoCaseAscii(word.substr(word.size() - suffix.size()), suffix);
}

}  // namespace

AbbDic::AbbDic(std::vector<DictionaryKeyword> keywords, KeywordMatching matching)
    : m_keywords(std::move(keywords)), m_matching(matching) {
  if (matching == KeywordMatching::Suffix) return;
  // The sort must be stable: keywords equal in first word and length then stay in the host's
  // order, which decides ties.
  std::ranges::stable_sort(m_keywords,
                           [](const auto& a, const auto& b) { return CompareDictionaryKeywords(a, b) < 0; });
}

const DictionaryKeyword* AbbDic::FindKeyword(std::span<const std::u16string> words) const {
  if (words.empty()) return nullptr;
  return m_matching == KeywordMatching::Suffix ? FindLongestSuffix(words.front()) : FindLongestPhrase(words);
}

const DictionaryKeyword* AbbDic::FindLongestPhrase(std::span<const std::u16string> words) const {
  const std::u16string_view firstWord = words.front();
  const DictionaryKeyword* longest = nullptr;
  // The binary search is valid because it compares first words just as the sort did.
  for (const DictionaryKeyword& keyword :
       std::ranges::equal_range(m_keywords, firstWord, LessNoCaseAscii(), FirstWord)) {
    const bool isLonger = !longest || keyword.words.size() > longest->words.size();
    if (isLonger && BeginsWith(words, keyword.words)) longest = &keyword;
  }
  return longest;
}

const DictionaryKeyword* AbbDic::FindLongestSuffix(std::u16string_view word) const {
  const DictionaryKeyword* longest = nullptr;
  for (const DictionaryKeyword& keyword : m_keywords) {
    const bool isLonger = !longest || FirstWord(keyword).size() > FirstWord(*longest).size();
    if (isLonger && HasStemAndSuffix(word, FirstWord(keyword))) longest = &keyword;
  }
  return longest;
}

}  // namespace pondra
