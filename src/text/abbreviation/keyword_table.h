#pragma once

#include <span>
#include <string>
#include <vector>

namespace pondra {

using Words = std::vector<std::u16string>;

/// What a dictionary abbreviates, and how. Neither list is empty.
struct DictionaryKeyword {
  Words words;
  Words abbreviations;  ///< Alternatives, each for all the words. One may be the empty text.
};

/// What of a label a keyword must equal.
enum class KeywordMatching {
  WholeWords,
  Suffix,  ///< The end of a longer word, as "strasse" in "Hauptstrasse". Only the keyword's first word counts.
};

/// The keywords of one record type of a dictionary.
class AbbDic {
 public:
  /// `keywords` are in the host's order, which decides between those that match equally well.
  AbbDic(std::vector<DictionaryKeyword> keywords, KeywordMatching matching);

  /// The longest keyword that matches `words` from their start, whatever the case of A to Z; null for none.
  const DictionaryKeyword* FindKeyword(std::span<const std::u16string> words) const;

  KeywordMatching matching() const { return m_matching; }

 private:
  const DictionaryKeyword* FindLongestPhrase(std::span<const std::u16string> words) const;
  const DictionaryKeyword* FindLongestSuffix(std::u16string_view word) const;

  std::vector<DictionaryKeyword> m_keywords;  ///< Whole words are sorted by their first word, then by their number.
  KeywordMatching m_matching;
};

}  // namespace pondra
