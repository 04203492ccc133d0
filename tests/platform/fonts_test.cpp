/*
 * Checks the font calls by selecting DejaVu Sans into a device context and comparing the measured
 * sizes with the design units of the font. The fixture owns one context and every font made for
 * it. Selecting a font therefore changes what all later measurements on that context see.
 */
#include "pondra/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pondra {
namespace {

/// DejaVu Sans is designed on an em of 2048 units, so at that height it shows the numbers of its tables.
class DejaVuSans : public testing::Test {
 protected:
  // The context goes first, since it still has the last font selected, and a font should not be
  // deleted while in use.
  ~DejaVuSans() override {
    ReleaseDC(m_context);
    for (const HFONT font : m_fonts) DeleteObject(font);
  }

  // Each call makes a new font, which is kept until the fixture ends.
  HDC Select(int32_t height, int32_t weight = LOGFONTW::c_normalWeight, const char16_t* face = u"DejaVu Sans") {
    m_fonts.push_back(CreateFontIndirectW({.lfFaceName = face, .lfHeight = height, .lfWeight = weight}));
    SelectObject(m_context, m_fonts.back());
    return m_context;
  }

  static GLYPHMETRICS Measure(HDC context, char16_t character) {
    GLYPHMETRICS metrics;
    EXPECT_TRUE(GetGlyphOutlineW(context, character, &metrics));
    return metrics;
  }

 private:
  HDC m_context = GetDC();
  std::vector<HFONT> m_fonts;
};

TEST_F(DejaVuSans, TheHeightIsThatOfTheEmOrOfTheCell) {
  // A negative height is that of the em, a positive one that of the cell, ascent plus descent.
  // 1901 + 483 = 2384 thus gives the same font as -2048, with 2384 - 2048 = 336 of internal
  // leading.
  for (const int32_t height : {-2048, 1901 + 483}) {
    TEXTMETRICW metrics;
    ASSERT_TRUE(GetTextMetricsW(Select(height), &metrics));
    EXPECT_EQ(metrics.tmAscent, 1901);
    EXPECT_EQ(metrics.tmDescent, 483);
    EXPECT_EQ(metrics.tmInternalLeading, 1901 + 483 - 2048);
  }
}

TEST_F(DejaVuSans, CharactersAreMeasuredFromTheBaseline) {
  const HDC context = Select(-2048);
  const GLYPHMETRICS capital = Measure(context, u'H');
  EXPECT_EQ(capital.gmCellIncX, 1540);
  EXPECT_EQ(capital.gmptGlyphOrigin.y, 1493);
  // The H stands on the baseline, so its box is as high as its top. The box of the p is higher
  // than that, because part of it hangs below.
  EXPECT_EQ(capital.gmBlackBoxY, 1493);

  const GLYPHMETRICS descending = Measure(context, u'p');
  EXPECT_GT(descending.gmBlackBoxY, descending.gmptGlyphOrigin.y);
  // A private use character, and below a face that does not exist, must still yield a width.
  EXPECT_GT(Measure(context, u'\uE123').gmCellIncX, 0);
  EXPECT_GT(Measure(Select(-2048, LOGFONTW::c_boldWeight), u'H').gmCellIncX, 1540);
  EXPECT_GT(Measure(Select(-2048, LOGFONTW::c_normalWeight, u"No such face"), u'H').gmCellIncX, 0);
}

TEST_F(DejaVuSans, KerningPairsAreSortedAndDrawLettersTogether) {
  const auto pairs = GetKerningPairsW(Select(-2048));
  const auto letters = [](const KERNINGPAIR& pair) { return std::pair(pair.wFirst, pair.wSecond); };
  EXPECT_TRUE(std::ranges::is_sorted(pairs, {}, letters));
  const auto av = std::ranges::find(pairs, std::pair(u'A', u'V'), letters);
  ASSERT_NE(av, pairs.end());
  EXPECT_LT(av->iKernAmount, 0);
}

}  // namespace
}  // namespace pondra
