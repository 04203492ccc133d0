#pragma once

#include "model/api/style.h"
#include "pondra/fonts.h"

namespace pondra {

/// Measures one of the host's fonts for the engine. Every measure is a fraction of the character cell's height, so one
/// object serves all sizes of a font.
class FontMetricsEx final : public PondraEngine::FontMetricsHelper {
 public:
  FontMetricsEx(LOGFONTW font, bool kerning);

  /// A ratio that cannot be computed keeps the value that `metrics` has.
  void Initialise(PondraEngine::FontMetrics& metrics) override;

  /// Both give zeros when the font cannot be measured.
  PondraEngine::CharacterMetrics GetCharacterMetrics(char16_t code) override;
  double GetKerning(char16_t first, char16_t second) override;

  bool UsesKerning() const override { return m_kerning; }

  /// Whether `font` differs from this one in nothing but its size. One with a width or a slant of its own always does.
  bool SameFont(const LOGFONTW& font) const;

 private:
  LOGFONTW m_logFont;  ///< Upright, in its natural proportions, and large enough to be measured finely.
  bool m_kerning;
};

}  // namespace pondra
