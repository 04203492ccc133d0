/*
 * Offers GDI-style calls for measuring text, on top of the shared faces. A context holds one
 * selected font, and a font holds its description and a pointer to its face. The measuring calls
 * turn the font's height into an em before they ask the face.
 */
#include <utility>

#include "platform/fonts/face.h"
#include "pondra/fonts.h"

namespace pondra {

struct DeviceFont {
  LOGFONTW description;
  Face* face = Face::Find(description);  ///< Null only for the stock font, when no font is installed.

  double Em() const { return face->EmFor(description.lfHeight); }
};

struct DeviceContext {
  HFONT font = GetStockObject(DEFAULT_GUI_FONT);
};

namespace {

// Guards the measuring calls, as Em() would dereference a null face.
bool CanMeasure(HDC context) { return context && context->font->face; }

}  // namespace

HDC GetDC() { return new DeviceContext; }

void ReleaseDC(HDC context) { delete context; }

HFONT CreateFontIndirectW(const LOGFONTW& description) {
  return Face::Find(description) ? new DeviceFont{description} : nullptr;
}

void DeleteObject(HFONT font) {
  if (font != GetStockObject(DEFAULT_GUI_FONT)) delete font;
}

HFONT GetStockObject(StockObject) {
  static DeviceFont font{{.lfFaceName = u"sans-serif"}};
  return &font;
}

// Hands back the font selected before. The context keeps only a pointer, so a font has to outlive
// its selection.
HFONT SelectObject(HDC context, HFONT font) { return context && font ? std::exchange(context->font, font) : nullptr; }

bool GetObjectW(HFONT font, LOGFONTW* description) {
  if (!font || !description) return false;
  *description = font->description;
  return true;
}

bool GetTextMetricsW(HDC context, TEXTMETRICW* metrics) {
  if (!CanMeasure(context) || !metrics) return false;
  *metrics = context->font->face->TextMetrics(context->font->Em());
  return true;
}

bool GetGlyphOutlineW(HDC context, char16_t character, GLYPHMETRICS* metrics) {
  if (!CanMeasure(context) || !metrics) return false;
  const std::optional<GLYPHMETRICS> measured = context->font->face->GlyphMetrics(character, context->font->Em());
  if (measured) *metrics = *measured;
  return measured.has_value();
}

// The span views a list that the face keeps, so it stays usable after another font is selected.
std::span<const KERNINGPAIR> GetKerningPairsW(HDC context) {
  if (!CanMeasure(context)) return {};
  return context->font->face->KerningPairs(context->font->Em());
}

}  // namespace pondra
