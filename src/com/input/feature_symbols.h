#pragma once

#include "com/overposter_state.h"

namespace pondra {

/// The width and the height of what a symbol covers, in map units.
struct OutlineSize {
  double width = 0.0;
  double height = 0.0;
};

/// The size of a symbol drawn at `geometry`; `start` where the host does not tell.
OutlineSize MeasureOutline(HostDisplay* display, IHostTransformation* transformation, HostSymbolDrawing* symbol,
                           HostGeometry* geometry, OutlineSize start);

/// The width of a line symbol, and of a fill's outline, in map units; 0 for none.
double LineWidthOf(IHostTransformation* transformation, const ComPtr<HostLineSymbol>& line);
double OutlineWidthOf(IHostTransformation* transformation, const ComPtr<HostFillSymbol>& fill);

/// Makes the engine's symbol for a feature, with the weights of its class. Null when an argument is, or for a geometry
/// of no known type.
PondraEngine::SymbolProperties* ConvertFeatureSymbol(const OverposterState& state, HostPlacementProperties* properties,
                                                     HostGeometry* geometry, HostSymbolDrawing* symbol);

}  // namespace pondra
