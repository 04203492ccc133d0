/*
 * Implements the symbol that labels are measured and drawn with, and the backgrounds that can
 * stand behind a label. The module sets a text, size and colour, then asks for measurements, which
 * are worked out from the current values at each call. SetText has to come before measuring,
 * because both measuring methods work on the stored text. For drawing, BeginDrawing selects the
 * font into a device context and EndDrawing puts the earlier one back.
 */
#include "objects/text_symbol.h"

#include <vector>

#include "objects/host_object.h"
#include "objects/symbols.h"
#include "objects/typeface.h"

namespace pondra::host {
namespace {

template <typename... Interfaces>
class Background : public HostObject<Interfaces...> {
 public:
  explicit Background(const BackgroundSettings& settings) : m_settings(settings) {}

 protected:
  // Starts from default symbol settings and changes only size and colour. Marker, leader and box
  // outline therefore share the background's single colour and differ in size.
  ComPtr<HostSymbolDrawing> SymbolOfSize(HostFeatureType kind, double size) const {
    SymbolSettings symbol;
    symbol.size = size;
    symbol.color = m_settings.color;
    return MakeSymbol(kind, symbol);
  }
  auto LeaderSymbol() const { return SymbolOfSize(HostFeatureType::Line, m_settings.leaderWidth); }

  BackgroundSettings m_settings;
};

struct MarkerBackground : Background<HostMarkerBackground> {
  using Background::Background;
  HRESULT GetMarker(HostMarkerSymbol** out) override {
    return Give(out, SymbolOfSize(HostFeatureType::Point, m_settings.markerSize));
  }
};

struct LeaderBackground : Background<HostBackgroundKind16, HostBackgroundLeader> {
  using Background::Background;
  HRESULT GetLeaderThreshold(double* out) override { return Give(out, m_settings.leaderThreshold); }
  HRESULT GetLeaderSymbol(HostLineSymbol** out) override { return Give(out, LeaderSymbol()); }
  HRESULT StartsAtNearestPoint(VARIANT_BOOL* out) override { return Give(out, m_settings.leaderFromNearest); }
};

template <typename Kind>
struct BoxBackground : Background<Kind, HostBackgroundLeader, HostBackgroundMargins> {
  using Background<Kind, HostBackgroundLeader, HostBackgroundMargins>::Background;
  // The base class depends on `Kind`, so its members are found only through `this->`.
  // CalloutBackground below names a concrete base and can do without.
  HRESULT GetLeaderThreshold(double* out) override { return Give(out, this->m_settings.leaderThreshold); }
  HRESULT GetLeftMargin(double* out) override { return Give(out, this->m_settings.margins.left); }
  HRESULT GetRightMargin(double* out) override { return Give(out, this->m_settings.margins.right); }
  HRESULT GetTopMargin(double* out) override { return Give(out, this->m_settings.margins.top); }
  HRESULT GetBottomMargin(double* out) override { return Give(out, this->m_settings.margins.bottom); }
  HRESULT GetBoxSymbol(HostFillSymbol** out) override {
    return Give(out, this->SymbolOfSize(HostFeatureType::Area, this->m_settings.outline));
  }
};

struct CalloutBackground : BoxBackground<HostBackgroundKind17> {
  using BoxBackground::BoxBackground;
  HRESULT GetSideGap(double* out) override { return Give(out, m_settings.sideGap); }
  HRESULT GetLeaderStyle(HostLeaderStyle* out) override { return Give(out, m_settings.leaderStyle); }
  HRESULT GetLeaderSymbol(HostLineSymbol** out) override { return Give(out, LeaderSymbol()); }
};

// Query is used instead of a plain conversion because the classes with several interfaces contain
// IUnknown more than once, which makes the conversion ambiguous. A kind without a case of its own
// becomes a plain box.
ComPtr<IUnknown> MakeBackground(const BackgroundSettings& settings) {
  switch (settings.kind) {
    case BackgroundKind::Marker:
      return Query<IUnknown>(Make<MarkerBackground>(settings));
    case BackgroundKind::Leader:
      return Query<IUnknown>(Make<LeaderBackground>(settings));
    case BackgroundKind::Callout:
      return Query<IUnknown>(Make<CalloutBackground>(settings));
    default:
      return Query<IUnknown>(Make<BoxBackground<HostBackgroundKind18>>(settings));
  }
}

class TextSymbol : public HostObject<HostTextSymbol, HostFormattedTextSymbol, HostTextSymbolOrientation, HostTextMask,
                                     HostTextMeasurement, HostSymbolDrawing, PenSource> {
 public:
  explicit TextSymbol(const TextSettings& settings) : m_settings(settings), m_typeface(settings) {}

  HRESULT GetSize(double* out) override { return Give(out, m_settings.size); }
  HRESULT SetSize(double size) override { return Take(m_settings.size, size); }
  HRESULT GetColor(HostColor** out) override { return Give(out, MakeColor(m_settings.color)); }
  HRESULT SetColor(HostColor* color) override { return Take(m_settings.color, ValueOf(color)); }
  // Stores the text as ShownText returns it, not as it came in. Measurements refer to this form,
  // which is why MeasureCharacters returns it along with the numbers.
  HRESULT SetText(BSTR text) override { return Take(m_shown, ShownText(TextOf(text))); }
  Pen GetPen() const override { return {m_settings.color, m_settings.size}; }

  // The display centres every text that it is asked to draw.
  HRESULT SetHorizontalAlignment(HostTextAlignment) override { return S_OK; }
  HRESULT SetVerticalAlignment(HostTextAlignment) override { return S_OK; }

  HRESULT GetOwnLayout(int32_t* out) override { return Give(out, m_settings.ownLayout ? 1 : 0); }
  HRESULT GetCase(HostTextCase* out) override { return Give(out, m_settings.textCase); }
  HRESULT GetCharacterSpacing(double* out) override { return Give(out, m_settings.characterSpacing); }
  HRESULT GetCharacterWidth(double* out) override { return Give(out, m_settings.characterWidth); }
  HRESULT GetWordSpacing(double* out) override { return Give(out, m_settings.wordSpacing); }
  HRESULT UsesKerning(VARIANT_BOOL* out) override { return Give(out, m_settings.kerning); }
  HRESULT GetLeading(double* out) override { return Give(out, m_settings.leading); }
  HRESULT IsVerticalScript(VARIANT_BOOL* out) override { return Give(out, m_settings.vertical); }
  HRESULT GetMaskStyle(HostMaskStyle* out) override {
    // There is no separate switch for the mask: a halo of 0 means none.
    return Give(out, m_settings.halo > 0.0 ? HostMaskStyle::Halo : HostMaskStyle::None);
  }
  HRESULT GetMaskSize(double* out) override { return Give(out, m_settings.halo); }
  HRESULT GetBackground(IUnknown** out) override {
    return Give(out, m_settings.background ? MakeBackground(*m_settings.background) : nullptr);
  }

  // SelectObject returns the font that was selected before, which EndDrawing needs. Calls must
  // come in pairs and not be nested: a second BeginDrawing on the same context would record this
  // symbol's own font as the earlier one.
  HRESULT BeginDrawing(HDC context, IHostTransformation*) override {
    m_context = context;
    return Take(m_earlierFont, SelectObject(context, m_typeface.Font()));
  }

  HRESULT EndDrawing() override {
    // The context must not be left holding this symbol's font, since GDI cannot properly delete a
    // font that is still selected.
    SelectObject(m_context, m_earlierFont);
    return Take(m_context, nullptr);
  }

  HRESULT ReadOutline(HDC, IHostTransformation*, HostGeometry*, HostPolygon*) override { return E_FAIL; }

  // Delivers three numbers for each UTF-16 unit of the shown text, in its order: advance, height
  // above the baseline and depth below it. The unit is that of the font size; unlike in
  // MeasureLines, nothing is converted to map units.
  HRESULT MeasureCharacters(HDC, IHostTransformation*, BSTR* shown, VARIANT* measures) override {
    const double size = m_settings.size;
    std::vector<double> values;
    for (const char16_t character : m_shown) {
      // A control character marks a place where the text may break, and takes the room of a blank.
      const auto [advance, ink] = m_typeface.Measure(character < u' ' ? u' ' : character);
      // The typeface's figures are for a size of 1. At size 10 and a character width of 80
      // percent, an advance of 0.5 becomes 4. Ink from -0.2 to 0.7 becomes a height of 7 and a
      // depth of 2, with the sign turned so that depth is positive. The width percentage does not
      // affect the heights.
      values.insert(values.end(),
                    {advance * size * m_settings.characterWidth / 100.0, ink.ymax * size, -ink.ymin * size});
    }
    *measures = MakeRealArray(values);
    return Give(shown, m_shown);
  }

  // Delivers three numbers for each line, in map units: 0, the line's height and the gap between
  // lines.
  HRESULT MeasureLines(HDC, IHostTransformation* transformation, VARIANT* measures) override {
    double height = 0.0;
    double gap = 0.0;
    // Ascent and descent of 0.9 and 0.2 at size 10 give 11 points, which are then converted.
    transformation->PointsToMapUnits((m_typeface.Ascent() + m_typeface.Descent()) * m_settings.size, &height);
    // The font's gap grows with the size, but the leading is added as it is: 0.1 at size 10 with a
    // leading of 2 gives 3 points.
    transformation->PointsToMapUnits(m_typeface.LineGap() * m_settings.size + m_settings.leading, &gap);

    std::vector<double> values;
    // All lines use one font and so have the same figures; only their number matters. A text with
    // one line break gives two lines and six numbers.
    for (size_t lines = Split(m_shown, c_lineBreak).size(); lines > 0; --lines)
      values.insert(values.end(), {0.0, height, gap});
    return Give(measures, MakeRealArray(values));
  }

 private:
  TextSettings m_settings;
  Typeface m_typeface;
  std::u16string m_shown;
  // Set only between BeginDrawing and EndDrawing, which needs it to restore the font.
  HDC m_context = nullptr;
  HFONT m_earlierFont = nullptr;
};

}  // namespace

ComPtr<HostTextSymbol> MakeTextSymbol(const TextSettings& settings) { return Make<TextSymbol>(settings); }

}  // namespace pondra::host
