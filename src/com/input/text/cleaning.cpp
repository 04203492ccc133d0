#include "com/input/text/cleaning.h"

#include <algorithm>
#include <vector>

#include "support/text16.h"

namespace pondra {
namespace {

using PondraEngine::SeparatorType;

constexpr std::u16string_view c_lineBreak = u"\r\n";
constexpr size_t npos = std::u16string_view::npos;

/// Tells, character by character, whether a walk through a text is in a tag. The brackets count as in it.
class TagTracker {
 public:
  bool IsInTag(char16_t character) {
    const bool inTag = m_open || character == u'<';
    m_open = inTag && character != u'>';
    return inTag;
  }

 private:
  bool m_open = false;
};

std::u16string LineBreaksToMarks(std::u16string_view text) {
  std::u16string marked = JoinLines(text, c_lineMark);
  std::ranges::replace(marked, u'\r', c_lineMark);
  return marked;
}

/// The blanks before a line's first shown character and after its last are dropped, and runs of blanks between the two
/// become one. The tags at either end stay as they are.
std::u16string CleanTaggedLine(std::u16string_view line) {
  std::vector<bool> inTag;
  TagTracker tags;
  size_t first = npos;
  size_t last = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    inTag.push_back(tags.IsInTag(line[i]));
    if (inTag[i] || line[i] == u' ') continue;
    first = std::min(first, i);
    last = i;
  }

  std::u16string clean;
  for (size_t i = 0; i < line.size(); ++i) {
    const bool between = i > first && i < last;
    if (line[i] != u' ' || (between ? line[i - 1] != u' ' : inTag[i])) clean += line[i];
  }
  return clean;
}

std::u16string CleanPlainLine(std::u16string_view line) {
  std::u16string clean(TrimLeft(TrimRight(line)));
  const auto surplus = std::ranges::unique(clean, [](char16_t a, char16_t b) { return a == u' ' && b == u' '; });
  clean.erase(surplus.begin(), surplus.end());
  return clean;
}

bool IsForced(SeparatorType type) { return type >= SeparatorType::ForcedDropped; }

}  // namespace

bool HasEndTag(std::u16string_view text) { return text.find(u"</") != npos; }

bool HasLineBreaks(std::u16string_view text) { return text.find(c_lineBreak) != npos; }

std::u16string NormaliseLabelText(std::u16string_view text) {
  const std::u16string marked =
      HasLineBreaks(text) ? LineBreaksToMarks(TrimRight(text)) : std::u16string(TrimRight(text));
  const auto cleanLine = HasEndTag(text) ? CleanTaggedLine : CleanPlainLine;

  std::u16string clean;
  for (size_t start = 0; start <= marked.size();) {
    const size_t end = std::min(marked.find(c_lineMark, start), marked.size());
    const std::u16string_view line = std::u16string_view(marked).substr(start, end - start);
    clean.append(line.find_first_not_of(u' ') == npos ? u"\t" : cleanLine(line)).append(c_lineBreak);
    start = end + 1;
  }

  constexpr std::u16string_view c_padding = u" \t\r\n";
  clean.erase(clean.find_last_not_of(c_padding) + 1);
  return clean.erase(0, clean.find_first_not_of(c_padding));
}

int32_t FindBaselineTag(std::u16string_view text) {
  const size_t tag = text.find(u"<BSE");
  if (tag == npos) return 0;
  int32_t line = 1;
  for (size_t at = text.find(c_lineBreak); at < tag; at = text.find(c_lineBreak, at + 1)) ++line;
  return line;
}

std::u16string JoinLines(std::u16string_view text, char16_t mark) {
  std::u16string joined;
  for (size_t end = text.find(c_lineBreak); end != npos; end = text.find(c_lineBreak)) {
    joined.append(text.substr(0, end)).push_back(mark);
    text.remove_prefix(end + c_lineBreak.size());
  }
  return joined.append(text);
}

SeparatorCounts CountCharClasses(std::u16string_view text, const PondraEngine::LabelPlacementProperties& properties) {
  SeparatorCounts counts;
  TagTracker tags;
  for (const char16_t character : text) {
    if (tags.IsInTag(character) || character == u'\r') continue;
    const SeparatorType type = properties.GetSeparatorType(character);
    if (type != SeparatorType::None) ++(IsForced(type) ? counts.forced : counts.optional);
  }
  return counts;
}

std::u16string BreakAtSeparatorChars(std::u16string_view text,
                                     const PondraEngine::LabelPlacementProperties& properties) {
  std::u16string broken;
  TagTracker tags;
  for (const char16_t character : text) {
    if (character == c_lineMark) continue;
    const bool breaks = !tags.IsInTag(character) && IsForced(properties.GetSeparatorType(character));
    broken += breaks ? c_lineBreak : std::u16string_view(&character, 1);
  }
  return broken;
}

std::u16string_view TrimSeparators(const PondraEngine::LabelPlacementProperties& properties, std::u16string_view text) {
  const auto isTrimmed = [&](char16_t c) {
    return c != u' ' && c != u'\0' && properties.GetSeparatorType(c) != SeparatorType::None;
  };
  while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace pondra
