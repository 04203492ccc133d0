/*
 * Copies labels with laid-out text and settles which font they are set in. The copy constructor
 * first builds a bare label on the source's engine and then assigns, so both ways of copying carry
 * over the layout and leave the marks and the own font behind. CopyOwnFontFrom must therefore come
 * after an assignment, which would drop the font again.
 */
#include "model/labels/formed_label.h"

#include <algorithm>

#include "model/style/font.h"

namespace pondra {

FormedLabel::FormedLabel(Eng& eng) : pondra::RawLabel(eng) {}

FormedLabel::FormedLabel(const pondra::RawLabel& source) : pondra::RawLabel(source) {}

FormedLabel::FormedLabel(const FormedLabel& source) : FormedLabel(source.engine()) { *this = source; }

FormedLabel::~FormedLabel() = default;

FormedLabel& FormedLabel::operator=(const FormedLabel& source) {
  if (this == &source) return *this;
  pondra::RawLabel::operator=(source);
  segments = source.segments;
  layoutState = source.layoutState;
  justification = source.justification;
  bounds = source.bounds;
  marks = {};
  m_ownFont.reset();
  return *this;
}

int FormedLabel::GetLineBreakCount() const {
  // When GetMultiLine holds, the explicit break characters in the text are counted; otherwise
  // three laid lines, for example, give two breaks.
  return GetMultiLine() ? static_cast<int>(std::ranges::count(CurrentText(), c_explicitBreak)) : GetLineCount() - 1;
}

double FormedLabel::GetCharacterSpacing() const { return font() ? font()->characterSpacing() : 0.0; }

double FormedLabel::GetWordSpacing() const { return font() ? font()->wordSpacing() : 0.0; }

PondraEngine::Font* FormedLabel::GetOwnFont() const { return ownFont(); }

PondraEngine::Font* FormedLabel::GetClassFont() const { return pondra::RawLabel::font(); }

Font* FormedLabel::font() const { return m_ownFont ? m_ownFont.get() : pondra::RawLabel::font(); }

Font& FormedLabel::EnsureOwnFont() {
  if (!m_ownFont) m_ownFont = std::make_unique<Font>(*pondra::RawLabel::font());
  return *m_ownFont;
}

void FormedLabel::CopyOwnFontFrom(const FormedLabel& source) {
  m_ownFont = source.m_ownFont ? std::make_unique<Font>(*source.m_ownFont) : nullptr;
}

}  // namespace pondra
