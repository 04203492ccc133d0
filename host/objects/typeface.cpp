/*
 * Measures characters with GDI in a font 4096 units high and divides by that to give ems, so one
 * Typeface serves labels of any size. The constructor selects the font into a device context,
 * which the measuring methods then query. Two free functions prepare text: one strips tags and
 * resolves entities, the other cuts at separators.
 */
#include "objects/typeface.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pondra::host {

Typeface::Typeface(const TextSettings& settings)
    : m_font(CreateFontIndirectW({.lfFaceName = settings.font,
                                  .lfHeight = -static_cast<int32_t>(c_em),
                                  .lfWeight = settings.bold ? LOGFONTW::c_boldWeight : LOGFONTW::c_normalWeight,
                                  .lfItalic = settings.italic})) {
  // A throw here skips the destructor, so it must come before the device context is taken.
  if (!m_font) throw std::runtime_error("no font is installed");
  m_context = GetDC();
  SelectObject(m_context, m_font);
  GetTextMetricsW(m_context, &m_metrics);
}

Typeface::~Typeface() {
  // The context goes first, since the font is still selected into it.
  ReleaseDC(m_context);
  DeleteObject(m_font);
}

Typeface::Glyph Typeface::Measure(char16_t character) const {
  GLYPHMETRICS glyph;
  if (!GetGlyphOutlineW(m_context, character, &glyph)) return {};
  const auto [left, top] = glyph.gmptGlyphOrigin;
  return {glyph.gmCellIncX / c_em,
          {left / c_em, (top - glyph.gmBlackBoxY) / c_em, (left + glyph.gmBlackBoxX) / c_em, top / c_em}};
}

double Typeface::Kerning(char16_t first, char16_t second) const {
  const auto characters = [](const KERNINGPAIR& pair) { return std::pair(pair.wFirst, pair.wSecond); };
  // The binary search relies on pairs sorted by first, then by second character.
  const auto found = std::ranges::equal_range(GetKerningPairsW(m_context), std::pair(first, second), {}, characters);
  return found.empty() ? 0.0 : found.front().iKernAmount / c_em;
}

std::u16string ShownText(std::u16string_view tagged) {
  constexpr std::pair<std::u16string_view, char16_t> c_entities[] = {
      {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};
  // Without a closing tag the text counts as plain, and its entities stay as written.
  if (tagged.find(u"</") == tagged.npos) return std::u16string(tagged);

  std::u16string shown;
  while (!tagged.empty()) {
    const auto* entity = std::ranges::find_if(c_entities, [&](const auto& e) { return tagged.starts_with(e.first); });
    if (entity != std::end(c_entities)) {
      shown += entity->second;
      tagged.remove_prefix(entity->first.size());
    } else if (tagged[0] == u'<' && tagged.find(u'>') != tagged.npos) {
      tagged.remove_prefix(tagged.find(u'>') + 1);
    } else {
      shown += tagged[0];
      tagged.remove_prefix(1);
    }
  }
  return shown;
}

// Gives n + 1 parts for n separators, so one empty part for an empty text. The parts are views
// into the text, and the separator must not be empty.
std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separator) {
  std::vector<std::u16string_view> parts;
  for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
    parts.push_back(text.substr(0, end));
    text.remove_prefix(end + separator.size());
  }
  parts.push_back(text);
  return parts;
}

}  // namespace pondra::host
