/*
 * Makes host colours, points and geometries, which come back empty when creation fails, and keeps
 * a symbol's BeginDrawing and EndDrawing paired around the life of a screen context.
 */
#include "com/host_calls.h"

#include <utility>

namespace pondra {

ComPtr<HostColor> CreateHostColor(int32_t rgb) {
  auto color = CreateObject<HostColor>(c_clsidHostColor);
  if (color) color->SetValue(rgb);
  return color;
}

ComPtr<HostPoint> CreateHostPoint(ZtPoint point) {
  auto made = CreateObject<HostPoint>(c_clsidHostPoint);
  if (made) made->SetCoordinates(point.x, point.y);
  return made;
}

ComPtr<HostGeometry> CreateHostGeometry(const GUID& clsid, std::span<const ZtPoint> points) {
  const auto collection = CreateObject<HostPointCollection>(clsid);
  if (collection && !points.empty()) collection->AppendPoints(static_cast<int32_t>(points.size()), points.data());
  return Query<HostGeometry>(collection);
}

SymbolContext::SymbolContext(ComPtr<HostSymbolDrawing> symbol, IHostTransformation* transformation)
    : m_symbol(std::move(symbol)) {
  if (m_symbol) m_symbol->BeginDrawing(Get(), transformation);
}

// Runs before the base class releases the device context, so the symbol ends its drawing while the
// context still exists.
SymbolContext::~SymbolContext() {
  if (m_symbol) m_symbol->EndDrawing();
}

}  // namespace pondra
