#include "com/input/text/cleaning.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "support/text16.h"

namespace pondra {
namespace {

using PondraEngine::SeparatorType;

constexpr std::u16string_view c_lineBreak = u"\r\n";
constexpr size_t npos = std::u16string_view::npos;

/// Tells, character by character, whether a walk through a text is in a tag. The brackets count as in it. A walk
/// backwards meets a tag's ">" first.
class TagTracker {
 public:
  enum class Direction : int8_t { Forwards, Backwards };

  explicit TagTracker(Direction direction = Direction::Forwards)
      : m_opening(direction == Direction::Forwards ? u'<' : u'>'),
        m_closing(direction == Direction::Forwards ? u'>' : u'<') {}

  bool IsInTag(char16_t character) {
    const bool inTag = m_open || character == m_opening;
    m_open = inTag && character != m_closing;
    return inTag;
  }

 private:
  char16_t m_opening;
  char16_t m_closing;
  bool m_open = false;
};

std::u16string LineBreaksToMarks(std::u16string_view text) {
  std::u16string marked = JoinLines(text, c_lineMark);
  std::ranges::replace(marked, u'\r', c_lineMark);
  return marked;
}

/// Drops the blanks outside tags before the line's first shown character, and returns where that character stands then:
/// the line's length when it has none.
size_t TrimLeftOutsideTags(std::u16string& line) {
  TagTracker tags;
  std::u16string kept;
  size_t end = 0;
  for (; end < line.size(); ++end) {
    const bool inTag = tags.IsInTag(line[end]);
    if (!inTag && line[end] != u' ') break;
    if (inTag) kept += line[end];
  }
  line.replace(0, end, kept);
  return kept.size();
}

/// Drops the blanks outside tags after the line's last shown character, and returns where that character stands. The
/// tags are found walking backwards, so that a "<" shown as itself opens none. A line without a shown character is left
/// as it is.
std::optional<size_t> TrimRightOutsideTags(std::u16string& line) {
  TagTracker tags(TagTracker::Direction::Backwards);
  std::u16string kept;
  for (size_t at = line.size(); at-- > 0;) {
    const bool inTag = tags.IsInTag(line[at]);
    if (!inTag && line[at] != u' ') {
      line.replace(at + 1, npos, std::u16string(kept.rbegin(), kept.rend()));
      return at;
    }
    if (inTag) kept += line[at];
  }
  return std::nullopt;
}

/// Makes each run of blanks from `first` up to, but without, `end` one blank.
void CollapseSpaces(std::u16string& line, size_t first, size_t end) {
  std::u16string collapsed;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!(i > first && i < end && line[i] == u' ' && line[i - 1] == u' ')) collapsed += line[i];
  }
  line = std::move(collapsed);
}

/// The blanks before a line's first shown character and after its last are dropped, and runs of blanks between the two
/// become one. The tags at either end stay as they are.
std::u16string CleanTaggedLine(std::u16string_view line) {
  std::u16string clean(line);
  const size_t first = TrimLeftOutsideTags(clean);
  const std::optional<size_t> last = TrimRightOutsideTags(clean);
  CollapseSpaces(clean, first, last ? *last + 1 : clean.size());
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
