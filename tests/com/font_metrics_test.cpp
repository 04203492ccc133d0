/*
 * Checks the arithmetic that turns glyph measures into fractions of the cell height. The fixture
 * selects one font into a device context and reads its cell and glyphs through GDI calls; the test
 * then compares them, bit for bit, with what FontMetricsEx gives. Codes 32 to 255 are read from
 * the FontMetrics that Initialise has filled, codes 0x100 to 0x17F are asked of FontMetricsEx
 * itself.
 */
#include "com/input/font_metrics.h"

#include <gtest/gtest.h>

#include "model/style/font_metrics.h"

namespace pondra {
namespace {

/// The measures of DejaVu Sans as the module takes them: upright, on an em of 4096.
class MeasuredFont : public testing::Test {
 protected:
  MeasuredFont() {
    SelectObject(m_context, m_font);
    GetTextMetricsW(m_context, &m_metrics);
  }

  ~MeasuredFont() override {
    ReleaseDC(m_context);
    DeleteObject(m_font);
  }

  GLYPHMETRICS Glyph(char16_t character) const {
    GLYPHMETRICS glyph;
    EXPECT_TRUE(GetGlyphOutlineW(m_context, character, &glyph));
    return glyph;
  }

  double CellHeight() const { return m_metrics.tmHeight; }

  // Must stand before m_font, which is made from it during member initialisation. The negative
  // height asks for the em and not the cell, so the cell height has to be read from the text
  // metrics.
  const LOGFONTW m_description{.lfFaceName = u"DejaVu Sans", .lfHeight = -4096};

 private:
  HDC m_context = GetDC();
  HFONT m_font = CreateFontIndirectW(m_description);
  TEXTMETRICW m_metrics;
};

// The two ways round differ in the last bit for some advances, and the engine compares widths exactly.
TEST_F(MeasuredFont, PrefilledCharactersAreDividedByTheCellLaterOnesMultipliedByItsInverse) {
  ASSERT_GT(CellHeight(), 0);
  FontMetricsEx measuring(m_description, false);
  FontMetrics metrics;
  measuring.Initialise(metrics);

  const double h = CellHeight();
  for (char16_t code = u' '; code < 256; ++code) {
    const GLYPHMETRICS glyph = Glyph(code);
    const CharacterMetrics prefilled = metrics.GetCharacterMetrics(code);
    EXPECT_EQ(prefilled.width, glyph.gmCellIncX / h) << static_cast<int>(code);
    EXPECT_EQ(prefilled.ascent, glyph.gmptGlyphOrigin.y / h) << static_cast<int>(code);
    // The bottom of the black box relative to the baseline: an origin of 10 and a box 14 high give
    // -4 before the division.
    EXPECT_EQ(prefilled.descent, (glyph.gmptGlyphOrigin.y - glyph.gmBlackBoxY) / h) << static_cast<int>(code);
  }

  const double unit = 1.0 / h;
  for (char16_t code = 0x100; code < 0x180; ++code) {
    const GLYPHMETRICS glyph = Glyph(code);
    const CharacterMetrics asked = measuring.GetCharacterMetrics(code);
    EXPECT_EQ(asked.width, glyph.gmCellIncX * unit) << static_cast<int>(code);
    EXPECT_EQ(asked.descent, (glyph.gmptGlyphOrigin.y - glyph.gmBlackBoxY) * unit) << static_cast<int>(code);
  }
}

}  // namespace
}  // namespace pondra
