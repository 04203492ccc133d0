#pragma once

#include "model/api/style.h"
#include "model/object.h"
#include "model/style/font_metrics.h"

namespace pondra {

using PondraEngine::FontDescription;

/// A typeface at one size. Without metrics it has average proportions. A copy shares the metrics.
class Font final : public PondraEngine::Font, public Object {
 public:
  explicit Font(const FontDescription& description);

  double GetSize() const override { return m_size; }
  void SetSize(double size) override { m_size = size; }
  double GetLineHeight() const override { return m_lineHeight; }
  void SetLineHeight(double height) override { m_lineHeight = height; }
  double GetWidthFactor() const override { return m_widthFactor; }
  double GetSpaceWidth() const override { return MeasureCharacter(u' ').width; }
  double DefaultWordSpacing() const override { return TextHeight() * wordSpacingRatio(); }
  double GetLineSpacingFactor() const override;
  void SetCharacterSpacing(double spacing) override { m_characterSpacing = spacing; }
  void SetWordSpacing(double spacing) override { m_wordSpacing = spacing; }
  void SetLeading(double extraLeading) override;
  void SetKindFlag(bool on) override { m_kindFlag = on; }
  bool GetKindFlag() const override { return m_kindFlag; }
  void SetSecondFlag(bool on) override { m_secondFlag = on; }
  void SetExtraExtent(double extent) override { m_extraExtent = extent; }

  void Transform(const MapTransform& transform) override;

  void SetWidthFactor(double factor) { m_widthFactor = factor; }

  /// Multiplies the size and every other length by `factor`.
  void Scale(double factor);

  /// The height of the capitals.
  double TextHeight() const { return m_size * heightRatio(); }
  /// The font size at which the capitals are `textHeight` high.
  double SizeForTextHeight(double textHeight) const { return textHeight / heightRatio(); }
  /// The character at this size and width factor. Every character of every label is measured here, so it stays inline.
  CharacterMetrics MeasureCharacter(char16_t code) const {
    const CharacterMetrics ratios = m_metrics ? m_metrics->GetCharacterMetrics(code) : c_averageCharacter;
    return {m_widthFactor * m_size * ratios.width, m_size * ratios.ascent, m_size * ratios.descent};
  }
  /// The kerning of a pair, in percent of DefaultWordSpacing.
  double KerningPercent(char16_t first, char16_t second) const;

  /// May be null.
  FontMetrics* metrics() const { return m_metrics; }
  double heightRatio() const { return m_metrics ? m_metrics->heightRatio() : c_defaultHeightRatio; }
  double wordSpacingRatio() const { return m_metrics ? m_metrics->wordSpacingRatio() : c_defaultWordSpacingRatio; }
  double extraLeading() const { return m_extraLeading; }
  double characterSpacing() const { return m_characterSpacing; }
  double wordSpacing() const { return m_wordSpacing; }
  /// The size of the mask around the glyphs.
  double extraExtent() const { return m_extraExtent; }
  /// The text colour.
  int32_t hostValue() const { return m_hostValue; }

 private:
  double m_size;
  FontMetrics* m_metrics;
  double m_widthFactor;
  double m_lineHeight;
  double m_extraLeading = 0.0;
  double m_characterSpacing;
  double m_wordSpacing;
  double m_extraExtent = 0.0;
  int32_t m_hostValue;
  bool m_kindFlag;
  bool m_secondFlag = false;
};

}  // namespace pondra
