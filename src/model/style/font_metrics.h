#pragma once

#include <memory>

#include "model/api/style.h"
#include "model/object.h"
#include "model/style/char_code_table.h"

namespace pondra {

using PondraEngine::CharacterMetrics;
using PondraEngine::FontMetricsHelper;

/// The proportions of an average typeface, which stand in for those that were never measured.
inline constexpr double c_defaultHeightRatio = 0.75;
/// What every character measures in a font without metrics.
inline constexpr CharacterMetrics c_averageCharacter{.width = 0.75, .ascent = 1.0, .descent = 0.0};
inline constexpr double c_defaultWordSpacingRatio = 0.5;
inline constexpr double c_defaultLineSpacingFactor = 1.1;

/// The proportions of a typeface. They are all ratios, so no transform changes them.
class FontMetrics final : public PondraEngine::FontMetrics, public Object {
 public:
  void AddCharacterMetrics(char16_t code, const CharacterMetrics& metrics) override;
  void AddKerningPair(char16_t first, char16_t second, double amount) override;
  void SetWordSpacingRatio(double ratio) override { m_wordSpacingRatio = ratio; }
  void SetHeightRatio(double ratio) override;
  void SetLeadingRatio(double ratio) override { m_leadingRatio = ratio; }
  double GetLeadingRatio() const override { return m_leadingRatio; }
  void SetLineSpacingFactor(double factor) override { m_lineSpacingFactor = factor; }
  void SetMetricsSource(FontMetricsHelper* source) override;
  CharacterMetrics GetCharacterMetrics(char16_t code) override;
  double GetKerning(char16_t first, char16_t second) override;

  double wordSpacingRatio() const { return m_wordSpacingRatio; }
  /// Always positive.
  double heightRatio() const { return m_heightRatio; }
  double lineSpacingFactor() const { return m_lineSpacingFactor; }

 private:
  struct CharacterRecord {
    CharacterMetrics metrics;
    std::unique_ptr<CharCodeTable<double>> kerning;  ///< By the character that follows; null until there is a pair.
  };

  double m_wordSpacingRatio = c_defaultWordSpacingRatio;
  double m_heightRatio = c_defaultHeightRatio;
  double m_leadingRatio = 0.0;
  double m_lineSpacingFactor = c_defaultLineSpacingFactor;
  FontMetricsHelper* m_source = nullptr;
  CharCodeTable<CharacterRecord> m_characters;
};

}  // namespace pondra
