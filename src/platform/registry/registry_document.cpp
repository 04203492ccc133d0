/*
 * Holds the registry's text as a list of lines, each with the key and value it was parsed to, and
 * answers questions by scanning that list. Lookups and edits compare the parsed parts, while
 * `ToText` writes only the texts. The two must therefore change together, as they do when
 * `SetValue` replaces a whole line.
 */
#include "platform/registry/registry_document.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace pondra {
namespace {

// Names match without regard to case, one UTF-16 unit against one, so names of different lengths
// are never the same.
bool SameName(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return x == y || u_toupper(x) == u_toupper(y); });
}

/// Whether `key` is `top` or lies below it.
bool IsInTree(std::u16string_view key, std::u16string_view top) {
  // With `A\B` as the top, `A\B\C` is in the tree but `A\BC` is not. A key shorter than the top
  // already fails the first test, which keeps the index within the key.
  return SameName(key.substr(0, top.size()), top) && (key.size() == top.size() || key[top.size()] == c_keySeparator);
}

std::string_view ConsumeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find('\n'));
  // The last line may have no line break, and then there is one character less to remove.
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  return line;
}

}  // namespace

bool RegistryDocument::Line::Sets(std::u16string_view valueKey, std::u16string_view name) const {
  return entry && SameName(entry->name, name) && SameName(key, valueKey);
}

RegistryDocument::RegistryDocument(std::string_view text) {
  // Empty after a damaged key line, whose values must not pass for those of the key before it.
  std::u16string section;
  while (!text.empty()) {
    Line& line = m_lines.emplace_back();
    line.text = ConsumeLine(text);
    if (IsKeyLine(line.text)) {
      section = ParseKeyLine(line.text);
      line.key = section;
    } else {
      line.entry = ParseValueLine(line.text);
      // Comments, blank lines and damaged ones keep an empty key, so a search for a key's lines
      // passes them over.
      if (line.entry) line.key = section;
    }
  }
}

std::string RegistryDocument::ToText() const {
  std::string text;
  for (const Line& line : m_lines) text += line.text + '\n';
  return text;
}

bool RegistryDocument::HasKey(std::u16string_view key) const {
  const bool isRoot = key.find(c_keySeparator) == key.npos;
  return isRoot || std::ranges::any_of(m_lines, [&](const Line& line) { return IsInTree(line.key, key); });
}

std::vector<std::u16string> RegistryDocument::SubKeyNames(std::u16string_view key) const {
  std::vector<std::u16string> names;
  for (const Line& line : m_lines) {
    // The length test leaves out the key's own lines, so what remains has a separator right after
    // `key` and a name behind it.
    if (line.key.size() <= key.size() || !IsInTree(line.key, key)) continue;
    const std::u16string_view below = std::u16string_view(line.key).substr(key.size() + 1);
    // For the key `A`, a line of `A\B\C` yields `B`, even if `A\B` has no section of its own.
    const std::u16string_view name = below.substr(0, below.find(c_keySeparator));
    if (std::ranges::none_of(names, [&](const auto& known) { return SameName(known, name); })) names.emplace_back(name);
  }
  return names;
}

std::optional<RegistryValue> RegistryDocument::Value(std::u16string_view key, std::u16string_view name) const {
  const auto found = std::find_if(m_lines.rbegin(), m_lines.rend(), [&](auto& line) { return line.Sets(key, name); });
  if (found == m_lines.rend()) return std::nullopt;
  return found->entry->value;
}

void RegistryDocument::AddSection(std::u16string_view key) {
  if (!m_lines.empty() && !m_lines.back().text.empty()) m_lines.emplace_back();
  m_lines.push_back({FormatKeyLine(key), std::u16string(key), std::nullopt});
}

void RegistryDocument::SetValue(std::u16string_view key, const NamedRegistryValue& entry) {
  const auto findLast = [&](auto test) { return std::find_if(m_lines.rbegin(), m_lines.rend(), test); };
  const auto belongsToKey = [&](const Line& line) { return SameName(line.key, key); };
  Line newLine{FormatValueLine(entry), std::u16string(key), entry};

  // Of several lines for one value, the last is replaced, because that is the one `Value` reads.
  if (const auto old = findLast([&](const Line& line) { return line.Sets(key, entry.name); }); old != m_lines.rend()) {
    *old = std::move(newLine);
    return;
  }
  // A key that exists only through the keys below it has no section yet.
  if (std::ranges::none_of(m_lines, belongsToKey)) AddSection(key);
  // `base` points just behind the line found, so the new value follows the key's last line and
  // comes before any blank line after it. The search must run after `AddSection`, which can move
  // the lines in memory.
  m_lines.insert(findLast(belongsToKey).base(), std::move(newLine));
}

void RegistryDocument::DeleteTree(std::u16string_view key) {
  std::erase_if(m_lines, [&](const Line& line) { return IsInTree(line.key, key); });
  const auto bothBlank = [](const Line& a, const Line& b) { return a.text.empty() && b.text.empty(); };
  // Removed sections can leave their blank lines side by side; each run of them in the document
  // shrinks to one.
  m_lines.erase(std::unique(m_lines.begin(), m_lines.end(), bothBlank), m_lines.end());
}

}  // namespace pondra
