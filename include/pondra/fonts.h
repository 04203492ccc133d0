#pragma once

#include <cstdint>
#include <span>
#include <string>

// Measuring fonts. A font is selected into a device context and then measured through it. All measures are unhinted,
// in the units of the font's height, with y upwards from the baseline.

namespace pondra {

struct DeviceContext;
struct DeviceFont;
using HDC = DeviceContext*;
using HFONT = DeviceFont*;

/// Describes a font. The installed face that comes nearest is taken.
struct LOGFONTW {
  static constexpr int32_t c_normalWeight = 400;
  static constexpr int32_t c_boldWeight = 700;

  std::u16string lfFaceName;
  int32_t lfHeight = 0;  ///< Negative: the size of the em. Positive: the height of a character cell.
  int32_t lfWeight = c_normalWeight;
  bool lfItalic = false;

  // These tell fonts apart, but change no measure.
  bool lfUnderline = false;
  bool lfStrikeOut = false;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
};

/// The measures of a whole font.
struct TEXTMETRICW {
  int32_t tmAscent = 0;
  int32_t tmDescent = 0;          ///< Positive.
  int32_t tmHeight = 0;           ///< Ascent and descent together: the character cell.
  int32_t tmInternalLeading = 0;  ///< The cell less the em.
  int32_t tmExternalLeading = 0;  ///< The gap between two lines' cells.
  int32_t tmAveCharWidth = 0;     ///< Never 0.
};

/// The measures of one character.
struct GLYPHMETRICS {
  struct Origin {
    int32_t x = 0;
    int32_t y = 0;
  };

  int32_t gmCellIncX = 0;   ///< The advance.
  Origin gmptGlyphOrigin;   ///< The upper left corner of the ink.
  int32_t gmBlackBoxX = 0;  ///< The size of the ink.
  int32_t gmBlackBoxY = 0;
};

struct KERNINGPAIR {
  char16_t wFirst = 0;
  char16_t wSecond = 0;
  int32_t iKernAmount = 0;  ///< Added to the first character's advance.
};

/// A new context of the screen, with the default font selected. There are no windows.
HDC GetDC();
void ReleaseDC(HDC context);

/// Null when no font at all is installed.
HFONT CreateFontIndirectW(const LOGFONTW& description);
void DeleteObject(HFONT font);

/// The fonts that always exist and are never deleted.
enum StockObject : int32_t { DEFAULT_GUI_FONT = 17 };
HFONT GetStockObject(StockObject which);

/// Selects a font and returns the one selected before; null when either argument is.
HFONT SelectObject(HDC context, HFONT font);

/// The description from which a font was made.
bool GetObjectW(HFONT font, LOGFONTW* description);

bool GetTextMetricsW(HDC context, TEXTMETRICW* metrics);

/// The measures of one 16-bit character. One that the font lacks has those of its sign for a missing character.
bool GetGlyphOutlineW(HDC context, char16_t character, GLYPHMETRICS* metrics);

/// The selected font's kerning pairs, sorted by first and then second character. They live as long as the font.
std::span<const KERNINGPAIR> GetKerningPairsW(HDC context);

}  // namespace pondra
