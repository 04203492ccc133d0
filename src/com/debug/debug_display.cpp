/*
 * Draws in host symbols what the engine wants shown while debugging. A pen makes its marker, line
 * and text symbols once, from one colour and width; a drawing call then selects the fitting
 * symbol, builds a host geometry and passes it to the display. Unless the rotation is to be kept,
 * a pen also holds it at zero for as long as it lives. A missing display or symbol makes a call do
 * nothing, without an error.
 */
#include "com/debug/debug_display.h"

#include <utility>

#include "com/host_calls.h"
#include "geometry/path/polyline.h"
#include "pondra/host/text_symbol.h"

namespace pondra {
namespace {

// Sizes for a pen of width 0, one for each kind of symbol.
constexpr double c_defaultMarkerSize = 2.0;
constexpr double c_defaultLineWidth = 0.05;
constexpr double c_defaultTextSize = 6.0;

ComPtr<HostTextSymbol> CreateDebugText(HostColor* color, double size) {
  auto text = CreateObject<HostTextSymbol>(c_clsidHostTextSymbol);
  if (!text) return {};
  text->SetColor(color);
  text->SetSize(size);
  text->SetVerticalAlignment(HostTextAlignment::Middle);
  text->SetHorizontalAlignment(HostTextAlignment::Middle);
  return text;
}

}  // namespace

// The rotation is asked of the member, since the argument has been moved from by then;
// `m_transformation` must stay declared before `m_rotation`.
UnrotatedDisplay::UnrotatedDisplay(ComPtr<IHostTransformation> transformation)
    : m_transformation(std::move(transformation)),
      m_rotation(Ask(m_transformation, &IHostTransformation::GetRotation)) {
  if (m_rotation != 0.0) m_transformation->SetRotation(0.0);
}

UnrotatedDisplay::~UnrotatedDisplay() {
  // Of two guards on one transformation, the second finds a rotation of 0 and restores nothing, so
  // the first must outlive it.
  if (m_rotation != 0.0) m_transformation->SetRotation(m_rotation);
}

ComPtr<HostSimpleMarkerSymbol> CreateDebugMarker(HostColor* color, HostMarkerStyle style, double size) {
  auto marker = CreateObject<HostSimpleMarkerSymbol>(c_clsidHostMarkerSymbol);
  if (!marker) return {};
  marker->SetColor(color);
  marker->SetSize(size);
  marker->SetStyle(style);
  return marker;
}

ComPtr<HostLineSymbol> CreateDebugLine(HostColor* color, double width) {
  auto line = CreateObject<HostLineSymbol>(c_clsidHostLineSymbol);
  if (!line) return {};
  line->SetColor(color);
  line->SetWidth(width);
  return line;
}

bool UseSymbol(HostDisplay& display, IUnknown* symbol) {
  const auto drawing = Query<HostSymbolDrawing>(symbol);
  if (drawing) display.SetSymbol(drawing.Get());
  return static_cast<bool>(drawing);
}

/// Without a display it has no symbols, and so draws nothing.
class PondraDebugDrawDisplay::PondraPen final : public Pen {
 public:
  // Takes its own references from the owner and does not need it afterwards. The symbols stay null
  // without a display, which is why the drawing methods test only their symbol before using
  // `m_display`.
  PondraPen(const PondraDebugDrawDisplay& owner, uint32_t colour, double width)
      : m_display(owner.m_display), m_unrotated(owner.g_keepDisplayRotation ? nullptr : owner.m_transformation) {
    const auto color = m_display ? CreateHostColor(static_cast<int32_t>(colour)) : nullptr;
    if (!color) return;
    // One width serves as marker size, line width and text size: 3 gives 3 for each, while 0 gives
    // 2, 0.05 and 6.
    m_marker = CreateDebugMarker(color.Get(), HostMarkerStyle::Circle, width != 0.0 ? width : c_defaultMarkerSize);
    m_line = CreateDebugLine(color.Get(), width != 0.0 ? width : c_defaultLineWidth);
    m_text = CreateDebugText(color.Get(), width != 0.0 ? width : c_defaultTextSize);
  }

  void DrawPoint(ZtPoint point) override {
    if (!m_marker || !UseSymbol(*m_display, m_marker.Get())) return;
    if (const auto geometry = Query<HostGeometry>(CreateHostPoint(point))) m_display->DrawPoint(geometry.Get());
  }

  void DrawPolyline(const Polyline& line) override {
    if (!m_line || line.Empty() || !UseSymbol(*m_display, m_line.Get())) return;
    if (const auto geometry = CreateHostGeometry(c_clsidHostLine, line.points()))
      m_display->DrawPolyline(geometry.Get());
  }

  void DrawText(ZtPoint point, std::u16string_view text) override {
    if (!m_text) return;
    // Owns the text until the method ends, so the pointer stays valid for both the symbol and the
    // display.
    const BString hostText(text);
    m_text->SetText(hostText.Get());
    if (!UseSymbol(*m_display, m_text.Get())) return;
    if (const auto geometry = Query<HostGeometry>(CreateHostPoint(point)))
      m_display->DrawText(geometry.Get(), hostText.Get());
  }

 private:
  ComPtr<HostDisplay> m_display;
  UnrotatedDisplay m_unrotated;
  ComPtr<HostSimpleMarkerSymbol> m_marker;
  ComPtr<HostLineSymbol> m_line;
  ComPtr<HostTextSymbol> m_text;
};

// A display without a device context is stored as null, and the transformation is asked through
// that member, not through the argument.
PondraDebugDrawDisplay::PondraDebugDrawDisplay(HostDisplay* display, bool keepDisplayRotation)
    : m_display(Ask(display, &HostDisplay::GetDeviceContext) ? display : nullptr),
      m_transformation(AskObject(m_display, &HostDisplay::GetTransformation)),
      g_keepDisplayRotation(keepDisplayRotation) {}

double PondraDebugDrawDisplay::PointsToMapUnits(double points) {
  return m_transformation ? PointsToMap(m_transformation.Get(), points, points) : 0.0;
}

std::unique_ptr<PondraEngine::DebugDrawDisplay::Pen> PondraDebugDrawDisplay::CreatePen(uint32_t colour, double width) {
  return std::make_unique<PondraPen>(*this, colour, width);
}

}  // namespace pondra
