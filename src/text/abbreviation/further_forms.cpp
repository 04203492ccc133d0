#include "text/abbreviation/further_forms.h"

#include <string_view>
#include <utility>

#include "support/text16.h"

namespace pondra {
namespace {

constexpr std::u16string_view c_vowels = u"AEIOUaeiou";
constexpr std::u16string_view c_brackets = u"<>{}[]()";
constexpr size_t c_nowhere = std::u16string_view::npos;

/// A word up to this long, such as "of" or "the", gains nothing by a full stop.
constexpr size_t c_longestParticle = 3;

/// A word up to this long may end in a vowel.
constexpr size_t c_longestOpenWord = 4;

bool IsOneOf(std::u16string_view characters, char16_t character) { return characters.find(character) != c_nowhere; }

enum class WordGroup { FromDictionary = 0, Whole = 1 };

/// One word as it is being shortened.
class WordShortener {
 public:
  WordShortener(std::u16string word, WordGroup group, bool isLast)
      : m_text(std::move(word)), m_group(group), m_startsWithPunctuation(IsPunctuation(m_text.front())) {
    const bool isParticle = group == WordGroup::Whole && !isLast && m_text.size() <= c_longestParticle &&
                            m_text.find_first_of(c_vowels) != c_nowhere;
    m_active = m_text.size() > 1 && !isParticle;
  }

  const std::u16string& text() const { return m_text; }
  /// Shortening never takes a word's first character, so this holds for every form of it. A plain run looks again.
  bool StartsWithPunctuation(bool plain) const {
    return plain ? IsPunctuation(m_text.front()) : m_startsWithPunctuation;
  }
  WordGroup group() const { return m_group; }
  bool IsActive() const { return m_active; }
  bool IsShortened() const { return m_shortened; }

  /// Of the active words the one with the highest claim is shortened next.
  std::pair<size_t, bool> Claim() const { return {m_text.size(), m_shortened}; }

  void AbbreviateWordByVowels() {
    if (const size_t letter = LetterToDrop(); letter != c_nowhere) {
      Remove(letter);
      m_shortened = true;
    }
    while (HasLooseEnd()) Remove(m_text.size() - 1);
    m_active = m_shortened && m_text.size() > 1;
  }

  /// For a word that `IsShortened`.
  void RestoreLastCharacter() {
    m_text.insert(m_removed.back().position, 1, m_removed.back().character);
    m_removed.pop_back();
    m_shortened = !m_removed.empty();
    m_active = true;
  }

 private:
  struct Removal {
    size_t position;
    char16_t character;
  };

  bool FollowsLetter(size_t position) const { return position > 0 && IsAlphanumeric(m_text[position - 1]); }

  /// The last vowel, else the last letter; never an initial.
  size_t LetterToDrop() const {
    const size_t vowel = m_text.find_last_of(c_vowels);
    if (vowel != c_nowhere && FollowsLetter(vowel)) return vowel;
    for (size_t position = m_text.size() - 1; position > 0; --position) {
      if (IsAlphanumeric(m_text[position]) && FollowsLetter(position)) return position;
    }
    return c_nowhere;
  }

  bool HasLooseEnd() const {
    if (m_text.size() <= 1) return false;
    const char16_t last = m_text.back();
    return (m_text.size() > c_longestOpenWord && IsOneOf(c_vowels, last)) ||
           (IsPunctuation(last) && !IsOneOf(c_brackets, last));
  }

  void Remove(size_t position) {
    m_removed.push_back({position, m_text[position]});
    m_text.erase(position, 1);
  }

  std::u16string m_text;
  std::vector<Removal> m_removed;
  WordGroup m_group;
  bool m_startsWithPunctuation;
  bool m_active;             ///< It may be shortened further.
  bool m_shortened = false;  ///< It has lost a letter, and so takes a full stop.
};

using Shorteners = std::vector<WordShortener>;

Shorteners MakeShorteners(const Words& words, const std::vector<bool>& matchedWords) {
  Shorteners shorteners;
  for (size_t word = 0; word < words.size(); ++word) {
    const bool matched = word < matchedWords.size() && matchedWords[word];
    shorteners.emplace_back(words[word], matched ? WordGroup::FromDictionary : WordGroup::Whole,
                            word + 1 == words.size());
  }
  return shorteners;
}

/// Shortens one word of the group, the last of those with equal claims. False when none is left.
bool SelectWordToShorten(Shorteners& words, WordGroup group) {
  WordShortener* chosen = nullptr;
  for (WordShortener& word : words) {
    if (word.IsActive() && word.group() == group && (!chosen || word.Claim() >= chosen->Claim())) chosen = &word;
  }
  if (chosen) chosen->AbbreviateWordByVowels();
  return chosen != nullptr;
}

void LengthenDictionaryWords(Shorteners& words) {
  for (WordShortener& word : words) {
    if (word.group() == WordGroup::FromDictionary && word.IsShortened()) word.RestoreLastCharacter();
  }
}

std::u16string BuildForm(const Shorteners& words, bool plain) {
  std::u16string form;
  for (size_t index = 0; index < words.size(); ++index) {
    const WordShortener& word = words[index];
    const WordShortener* const next = index + 1 < words.size() ? &words[index + 1] : nullptr;
    form += word.text();
    if (word.IsShortened() && !(next && next->text().starts_with(u'.'))) form += u'.';
    if (next && !word.StartsWithPunctuation(plain) && !next->StartsWithPunctuation(plain)) form += u' ';
  }
  return form;
}

/// One step: on a word from the dictionary while there is one, else on a whole word. False when none is left.
bool ShortenText(Shorteners& words) {
  if (SelectWordToShorten(words, WordGroup::FromDictionary)) return true;
  if (!SelectWordToShorten(words, WordGroup::Whole)) return false;
  LengthenDictionaryWords(words);
  return true;
}

}  // namespace

std::vector<std::u16string> MakeFurtherForms(const Words& words, const std::vector<bool>& matchedWords, bool plain) {
  Shorteners shorteners = MakeShorteners(words, matchedWords);
  std::vector<std::u16string> forms;
  while (std::ssize(forms) < c_maxFurtherForms && ShortenText(shorteners)) {
    forms.push_back(BuildForm(shorteners, plain));
  }
  return forms;
}

}  // namespace pondra
