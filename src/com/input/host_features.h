#pragma once

#include <string_view>

#include "com/overposter_state.h"

namespace pondra {

/// The arguments of `IPondraOverposter::AddFeature`.
struct HostFeature {
  int32_t classIndex = 0;
  HostGeometry* geometry = nullptr;
  HostSymbolDrawing* symbol = nullptr;
  int32_t id = 0;
  std::u16string_view text;
  double angle = 0.0;
  int32_t symbolId = 0;
};

/// Adds a feature for each point or path of a geometry, or one for a polygon, each with its label. A point, path or
/// ring that is empty or not finite is skipped. False when the class, the geometry or the symbol lacks what is needed,
/// or a text comes with a geometry that is not of its class's kind.
bool AddHostFeature(OverposterState& state, const HostFeature& feature);

/// Adds the polygons and envelopes of a list as areas without labels or holes, and skips all else.
void AddHostBarriers(OverposterState& state, BarrierLevel level, HostGeometryCollection* barriers);

}  // namespace pondra
