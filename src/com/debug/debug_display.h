#pragma once

#include "model/api/callbacks.h"
#include "pondra/com_ptr.h"
#include "pondra/host/symbols.h"

namespace pondra {

/// While it lives, a display is not rotated, so that the engine's coordinates are drawn as they are.
class UnrotatedDisplay {
 public:
  /// With null it does nothing.
  explicit UnrotatedDisplay(ComPtr<IHostTransformation> transformation);
  UnrotatedDisplay(const UnrotatedDisplay&) = delete;
  ~UnrotatedDisplay();

 private:
  ComPtr<IHostTransformation> m_transformation;
  double m_rotation;
};

// New host symbols for debug drawing; sizes are points. Each is empty when the host cannot make it.
ComPtr<HostSimpleMarkerSymbol> CreateDebugMarker(HostColor* color, HostMarkerStyle style, double size);
ComPtr<HostLineSymbol> CreateDebugLine(HostColor* color, double width);

/// Makes `symbol` the one that the display draws with; false when it is null or cannot draw.
bool UseSymbol(HostDisplay& display, IUnknown* symbol);

/// Lets the engine draw its working state on the host's display.
class PondraDebugDrawDisplay final : public PondraEngine::DebugDrawDisplay {
 public:
  /// On a display that is null or cannot draw, the pens draw nothing.
  PondraDebugDrawDisplay(HostDisplay* display, bool keepDisplayRotation);

  double PointsToMapUnits(double points) override;

  /// A width of 0 asks for small marks, thin lines and small text.
  std::unique_ptr<Pen> CreatePen(uint32_t colour, double width) override;

 private:
  class PondraPen;

  ComPtr<HostDisplay> m_display;
  ComPtr<IHostTransformation> m_transformation;
  bool g_keepDisplayRotation;
};

}  // namespace pondra
