/*
 * Measures a host font through a screen context and hands the engine ratios that hold at any size.
 * Initialise fills in the line ratios, the first 256 characters and their kerning pairs at once;
 * later characters and pairs are measured when the engine asks, with the font selected anew for
 * that call. MeasuringFont owns the context and the font for that time.
 */
#include "com/input/font_metrics.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "com/host_calls.h"

namespace pondra {
namespace {

using PondraEngine::CharacterMetrics;

// At this size one whole unit is about 0.00024 of the em, so the rounding of the measures to whole
// units hardly shows in the ratios.
constexpr int32_t c_measuringEm = 4096;

/// The engine takes the characters below this code at once, and never asks for them again.
constexpr char16_t c_prefilledCodes = 256;

/// A font, selected into a context of its own for the length of a scope.
class MeasuringFont {
 public:
  // The initialisers rely on the order in which the members are declared: the context comes first,
  // then the font, then the font that the selection displaced.
  explicit MeasuringFont(const LOGFONTW& description)
      : m_font(CreateFontIndirectW(description)), m_earlierFont(SelectObject(m_screen.Get(), m_font)) {
    if (m_font) GetTextMetricsW(m_screen.Get(), &m_metrics);
  }

  ~MeasuringFont() {
    // The earlier font goes back first, because a font cannot be deleted while it is selected into
    // a context. The context itself is released after this body, when the members are destroyed.
    SelectObject(m_screen.Get(), m_earlierFont);
    DeleteObject(m_font);
  }

  bool IsUsable() const { return m_metrics.tmHeight > 0; }
  const TEXTMETRICW& Metrics() const { return m_metrics; }
  double CellHeight() const { return m_metrics.tmHeight; }
  std::span<const KERNINGPAIR> KerningPairs() const { return GetKerningPairsW(m_screen.Get()); }

  std::optional<GLYPHMETRICS> Glyph(char16_t code) const {
    GLYPHMETRICS glyph;
    return GetGlyphOutlineW(m_screen.Get(), code, &glyph) ? std::optional(glyph) : std::nullopt;
  }

  // Kerning is a fraction of the average character width, not of the cell: -50 units at an average
  // of 1000 give -0.05.
  double KerningRatio(const KERNINGPAIR& pair) const {
    return m_metrics.tmAveCharWidth != 0 ? static_cast<double>(pair.iKernAmount) / m_metrics.tmAveCharWidth : 0.0;
  }

 private:
  ScreenContext m_screen;
  HFONT m_font;
  HFONT m_earlierFont;
  TEXTMETRICW m_metrics;
};

/// How a glyph's measures become fractions of the cell: the characters measured at once are divided by it, those
/// asked for later multiplied by its inverse. The two can differ in the last bit, and widths are compared exactly.
enum class CellDivision { Divide, MultiplyByInverse };

CharacterMetrics GlyphMetricsToRatios(const GLYPHMETRICS& glyph, double cellHeight, CellDivision division) {
  const double unit = 1.0 / cellHeight;
  const auto ratio = [&](int32_t length) {
    return division == CellDivision::Divide ? length / cellHeight : length * unit;
  };
  // The origin is the top of the black box above the baseline, so top minus box height is its
  // lower edge. In a cell of 2000, a top of 1400 and a box 1500 high give 0.7 and -0.05.
  return {ratio(glyph.gmCellIncX), ratio(glyph.gmptGlyphOrigin.y), ratio(glyph.gmptGlyphOrigin.y - glyph.gmBlackBoxY)};
}

/// The height of the capitals; 0 for a font without an "M".
double MeasureCapitalM(const MeasuringFont& font) {
  return font.Glyph(u'M').value_or(GLYPHMETRICS{}).gmptGlyphOrigin.y;
}

void SetRatios(const MeasuringFont& font, PondraEngine::FontMetrics& metrics) {
  // The cell without its internal leading is the em. A cell of 5000 with 1000 of leading has an em
  // of 4000 and a line spacing factor of 1.25.
  const double em = font.CellHeight() - font.Metrics().tmInternalLeading;
  if (em > 0.0) metrics.SetLineSpacingFactor(font.CellHeight() / em);
  metrics.SetLeadingRatio(font.Metrics().tmExternalLeading / font.CellHeight());

  const double capitalHeight = MeasureCapitalM(font);
  // Both ratios below depend on the capital height; the word spacing is divided by it, not by the
  // cell.
  if (capitalHeight <= 0.0) return;
  metrics.SetHeightRatio(capitalHeight / font.CellHeight());
  metrics.SetWordSpacingRatio(font.Metrics().tmAveCharWidth / capitalHeight);
}

void AddCharacters(const MeasuringFont& font, PondraEngine::FontMetrics& metrics) {
  const TEXTMETRICW& whole = font.Metrics();
  const double cell = font.CellHeight();
  // Stands in for a code whose glyph cannot be measured, so that each prefilled code gets an
  // entry.
  const CharacterMetrics average{whole.tmAveCharWidth / cell, (whole.tmAscent - whole.tmInternalLeading) / cell,
                                 -whole.tmDescent / cell};
  for (char16_t code = 0; code < c_prefilledCodes; ++code) {
    const std::optional<GLYPHMETRICS> glyph = font.Glyph(code);
    metrics.AddCharacterMetrics(code, glyph ? GlyphMetricsToRatios(*glyph, cell, CellDivision::Divide) : average);
  }
}

void AddKerningPairs(const MeasuringFont& font, PondraEngine::FontMetrics& metrics) {
  for (const KERNINGPAIR& pair : font.KerningPairs()) {
    if (pair.wFirst >= c_prefilledCodes || pair.wSecond >= c_prefilledCodes) continue;
    const double ratio = font.KerningRatio(pair);
    if (ratio != 0.0) metrics.AddKerningPair(pair.wFirst, pair.wSecond, ratio);
  }
}

}  // namespace

FontMetricsEx::FontMetricsEx(LOGFONTW font, bool kerning) : m_logFont(std::move(font)), m_kerning(kerning) {
  // A negative height asks for the em and not the cell to have this size.
  m_logFont.lfHeight = -c_measuringEm;
  m_logFont.lfWidth = m_logFont.lfEscapement = m_logFont.lfOrientation = 0;
}

void FontMetricsEx::Initialise(PondraEngine::FontMetrics& metrics) {
  const MeasuringFont font(m_logFont);
  if (!font.IsUsable()) return;
  SetRatios(font, metrics);
  AddCharacters(font, metrics);
  if (m_kerning) AddKerningPairs(font, metrics);
}

CharacterMetrics FontMetricsEx::GetCharacterMetrics(char16_t code) {
  const MeasuringFont font(m_logFont);
  const std::optional<GLYPHMETRICS> glyph = font.IsUsable() ? font.Glyph(code) : std::nullopt;
  return glyph ? GlyphMetricsToRatios(*glyph, font.CellHeight(), CellDivision::MultiplyByInverse)
               : CharacterMetrics{0.0, 0.0, 0.0};
}

double FontMetricsEx::GetKerning(char16_t first, char16_t second) {
  if (!m_kerning) return 0.0;
  const MeasuringFont font(m_logFont);
  const auto characters = [](const KERNINGPAIR& pair) { return std::pair(pair.wFirst, pair.wSecond); };
  // The binary search needs the pairs sorted by first and then by second character. If a pair
  // occurs more than once, the last one counts.
  const auto found = std::ranges::equal_range(font.KerningPairs(), std::pair(first, second), {}, characters);
  return found.empty() ? 0.0 : font.KerningRatio(found.back());
}

bool FontMetricsEx::SameFont(const LOGFONTW& font) const {
  const auto identity = [](const LOGFONTW& f) {
    // The height is left out because this object has replaced its own by the measuring size. The
    // kerning flag is not compared either.
    return std::tie(f.lfWidth, f.lfEscapement, f.lfItalic, f.lfWeight, f.lfUnderline, f.lfStrikeOut, f.lfCharSet,
                    f.lfOutPrecision, f.lfQuality, f.lfPitchAndFamily, f.lfFaceName);
  };
  return identity(font) == identity(m_logFont);
}

}  // namespace pondra
