#include "model/labels/label_text_metrics.h"

#include <algorithm>
#include <optional>

#include "engine/store/label_store.h"
#include "model/labels/label_metrics.h"
#include "model/labels/raw_label.h"
#include "model/style/font.h"
#include "support/text16.h"

namespace pondra {
namespace {

/// A space has character spacing on both sides, and with it makes up the word spacing.
CharacterMetrics MeasureByFont(const Font& font, char16_t character) {
  CharacterMetrics metrics = font.MeasureCharacter(character);
  if (IsWhiteSpace(character)) metrics.width = font.wordSpacing() - 2.0 * font.characterSpacing();
  return metrics;
}

/// A character of the text as given; nothing when the host has not measured it.
std::optional<CharacterMetrics> MeasureByHost(const RawLabel& label, int index) {
  const auto unit = label.GetLabelMetrics()->Character(index);
  if (!unit) return std::nullopt;
  const Font& font = *label.font();
  const double size = font.GetSize();
  return CharacterMetrics{unit->width * font.GetWidthFactor() * size, unit->ascent * size, unit->descent * size};
}

/// As wide as the base character, and high and deep enough for the marks on it.
std::optional<CharacterMetrics> MeasureCluster(const RawLabel& label, const CharacterCluster& cluster) {
  auto metrics = MeasureByHost(label, cluster.base);
  if (!metrics) return std::nullopt;
  for (const int index : cluster.attached) {
    const auto measured = MeasureByHost(label, index);
    const CharacterMetrics mark = measured ? *measured : label.font()->MeasureCharacter(label.OriginalText()[index]);
    metrics->ascent = std::max(metrics->ascent, mark.ascent);
    metrics->descent = std::min(metrics->descent, mark.descent);
  }
  return metrics;
}

/// The height of the capitals on a line of the given height.
double TextHeightOfLine(const Font& font, double lineHeight) {
  const double leadingRatio = font.metrics() ? font.metrics()->GetLeadingRatio() : 0.0;
  return lineHeight * font.heightRatio() * (1.0 / (1.0 + leadingRatio));
}

LineMetrics LineByFont(const Font& font) {
  const double lineHeight = font.GetLineHeight();
  return {lineHeight - font.GetSize(), lineHeight, TextHeightOfLine(font, lineHeight - font.extraLeading())};
}

/// The last measured line, and the gap above it, serve for all further lines.
LineMetrics LineByHost(const Font& font, std::span<const LabelMetrics::Line> lines, size_t line) {
  const size_t measured = std::min(line, lines.size() - 1);
  const double leading = measured > 0 ? lines[measured - 1].gapBelow : 0.0;
  const double lineHeight = lines[measured].height + leading;
  return {leading, lineHeight, TextHeightOfLine(font, lineHeight)};
}

}  // namespace

char16_t RawLabel::CharacterAt(int index) const {
  const Eng& eng = engine();
  if (IsLabelNumber(eng, ilab)) {
    return eng.labelStore().LabelCharArray.GetOr(GetLabelCharRange(eng, ilab).first + index);
  }
  return index < std::ssize(CurrentText()) ? CurrentText()[index] : u'\0';
}

CharacterMetrics LabelCharMetrics(const RawLabel& label, int index) {
  if (label.GetLabelMetrics()) {
    const int place = label.skippedCharacters + index;
    const bool isCluster = place < std::ssize(label.clusters);
    const auto measured = isCluster ? MeasureCluster(label, label.clusters[place]) : MeasureByHost(label, place);
    if (measured) return *measured;
  }
  return MeasureByFont(*label.font(), label.CharacterAt(index));
}

double RawLabel::MeasureText() const {
  const Font* const textFont = font();
  const std::u16string& text = CurrentText();
  if (!textFont || text.empty()) return 0.0;

  double width = static_cast<double>(text.size() - 1) * textFont->characterSpacing();
  for (const char16_t character : text) width += MeasureByFont(*textFont, character).width;
  return width;
}

LineMetrics RawLabel::GetLineMetrics(int line) const {
  const auto wanted = static_cast<size_t>(std::max(line, 0));
  while (m_lineMetrics.size() <= wanted) {
    const LabelMetrics* const metrics = GetLabelMetrics();
    const bool measured = metrics && !metrics->Lines().empty();
    m_lineMetrics.push_back(measured ? LineByHost(*font(), metrics->Lines(), m_lineMetrics.size())
                                     : LineByFont(*font()));
  }
  return m_lineMetrics[wanted];
}

}  // namespace pondra
