/*
 * Makes the colours and the symbols that features are drawn with, and chooses the symbol's class
 * by the kind of feature and, for a line, by its casing. The module changes a marker or a line
 * through the setters, and the application then reads the same fields back through GetPen, so it
 * draws with what was set last. A cased line and a fill have no pen of their own: they hand out
 * Line objects, which do.
 */
#include "objects/symbols.h"

#include <array>

#include "objects/geometry.h"
#include "objects/host_object.h"

namespace pondra::host {
namespace {

class Color : public HostObject<HostColor> {
 public:
  explicit Color(Rgb value) : m_value(value) {}

  HRESULT GetValue(int32_t* out) override { return Give(out, m_value); }
  HRESULT SetValue(int32_t value) override { return Take(m_value, value); }

 private:
  Rgb m_value;
};

/// A feature's symbol has no font to select, and only a marker is asked for its outline.
template <typename... Interfaces>
class Symbol : public HostObject<HostSymbolDrawing, Interfaces...> {
 public:
  HRESULT BeginDrawing(HDC, IHostTransformation*) override { return S_OK; }
  HRESULT EndDrawing() override { return S_OK; }
  HRESULT ReadOutline(HDC, IHostTransformation*, HostGeometry*, HostPolygon*) override { return E_FAIL; }
};

class Marker : public Symbol<HostSimpleMarkerSymbol, PenSource> {
 public:
  explicit Marker(const SymbolSettings& settings) : m_settings(settings) {}

  HRESULT GetSize(double* out) override { return Give(out, m_settings.size); }
  HRESULT SetSize(double size) override { return Take(m_settings.size, size); }
  HRESULT GetAngle(double* out) override { return Give(out, m_settings.angle); }
  HRESULT SetColor(HostColor* color) override { return Take(m_settings.color, ValueOf(color)); }
  HRESULT GetStyle(HostMarkerStyle* out) override { return Give(out, m_settings.shape); }
  HRESULT SetStyle(HostMarkerStyle style) override { return Take(m_settings.shape, style); }
  HRESULT IsOutlined(VARIANT_BOOL* out) override { return Give(out, m_settings.casing > 0.0); }
  // The casing is the width on one side, and the outline is counted on both: a casing of 1.5 gives
  // 3.
  HRESULT GetOutlineSize(double* out) override { return Give(out, 2.0 * m_settings.casing); }
  Pen GetPen() const override { return {m_settings.color, m_settings.size}; }

  // Gives the module the square that the marker covers, centred on the first point of the
  // geometry. Further points are ignored, and a geometry without points or an outline that takes
  // none gives E_FAIL before anything is written.
  HRESULT ReadOutline(HDC, IHostTransformation* transformation, HostGeometry* geometry, HostPolygon* outline) override {
    const std::vector<Points> paths = PathsOf(geometry);
    const auto points = Query<HostPointCollection>(outline);
    if (paths.empty() || paths[0].empty() || !points) return E_FAIL;

    double half = 0.0;
    // The size is in points and the geometry in map units, so half the size is converted first.
    // For a size of 10 at 2 map units to the point, `half` is 10, and a marker at (100, 200) gets
    // corners from (90, 190) to (110, 210).
    transformation->PointsToMapUnits(m_settings.size / 2.0, &half);
    const auto [x, y] = paths[0][0];
    const Points square{{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}};
    return points->ReplacePoints(CountOf(square), square.data());
  }

 private:
  SymbolSettings m_settings;
};

class Line : public Symbol<HostSimpleLineSymbol, PenSource> {
 public:
  explicit Line(Pen pen) : m_pen(pen) {}

  HRESULT GetColor(HostColor** out) override { return Give(out, MakeColor(m_pen.color)); }
  HRESULT SetColor(HostColor* color) override { return Take(m_pen.color, ValueOf(color)); }
  HRESULT GetWidth(double* out) override { return Give(out, m_pen.size); }
  HRESULT SetWidth(double width) override { return Take(m_pen.size, width); }
  HRESULT SetStyle(HostLineStyle) override { return S_OK; }
  Pen GetPen() const override { return m_pen; }

 private:
  Pen m_pen;
};

/// A line on top of a wider one.
class CasedLine : public Symbol<HostMultiLayerLineSymbol> {
 public:
  // Layer 0 is the inner line and layer 1 the wider one beneath it. A size of 4 with a casing of 1
  // gives widths of 4 and 6. The main colour goes to the casing here, and the inner line takes the
  // fill colour, or white.
  explicit CasedLine(const SymbolSettings& settings)
      : m_layers{Pen{settings.fill.value_or(c_white), settings.size},
                 Pen{settings.color, settings.size + 2.0 * settings.casing}} {}

  HRESULT GetLayerCount(int32_t* out) override { return Give(out, CountOf(m_layers)); }
  HRESULT GetLayer(int32_t index, HostLineSymbol** out) override {
    return HasIndex(m_layers, index) ? Give(out, Make<Line>(m_layers[index])) : E_FAIL;
  }

 private:
  std::array<Pen, 2> m_layers;
};

class Fill : public Symbol<HostFillSymbol> {
 public:
  explicit Fill(Pen outline) : m_outline(Make<Line>(outline)) {}

  HRESULT GetOutline(HostLineSymbol** out) override { return Give(out, m_outline); }
  // Keeps a reference to the caller's object, not a copy, so later changes to that object show in
  // the fill.
  HRESULT SetOutline(HostLineSymbol* outline) override { return Take(m_outline, outline); }

 private:
  ComPtr<HostLineSymbol> m_outline;
};

}  // namespace

ComPtr<HostColor> MakeColor(Rgb color) { return Make<Color>(color); }

Rgb ValueOf(HostColor* color) {
  Rgb value = c_black;
  if (color) color->GetValue(&value);
  return value;
}

// The casing decides only after points and areas are dealt with. A line without casing becomes a
// plain Line.
ComPtr<HostSymbolDrawing> MakeSymbol(HostFeatureType kind, const SymbolSettings& settings) {
  const Pen pen{settings.color, settings.size};
  if (kind == HostFeatureType::Point) return Make<Marker>(settings);
  if (kind == HostFeatureType::Area) return Make<Fill>(pen);
  if (settings.casing > 0.0) return Make<CasedLine>(settings);
  return Make<Line>(pen);
}

}  // namespace pondra::host
