#pragma once

#include "pondra/com_ptr.h"
#include "pondra/host/symbols.h"
#include "scene/scene.h"

namespace pondra::host {

ComPtr<HostColor> MakeColor(Rgb color);

/// The symbol of a layer of that kind.
ComPtr<HostSymbolDrawing> MakeSymbol(HostFeatureType kind, const SymbolSettings& settings);

/// What a marker, a line or a text symbol draws with, after the module has set it up.
struct Pen {
  Rgb color = c_black;
  double size = 0.0;
};

/// The application's own way of asking its symbols for that.
struct PenSource : IUnknown {
  static constexpr GUID c_iid = MakeGuid("6F0B1C52-83A4-4D7E-9B26-C1E5707D3A98");

  virtual Pen GetPen() const = 0;
};

/// A colour object's value; black for none.
Rgb ValueOf(HostColor* color);

}  // namespace pondra::host
