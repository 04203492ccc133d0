#pragma once

#include <cstdint>

namespace pondra {

/// Why trial positions are being made, which decides their offset from the feature.
enum class RegenerationMode : int8_t { First = 0, PointFilter = 1, Stepped = 2 };

/// What the generators of every placement kind share.
struct GenerationState {
  RegenerationMode m_regenerationMode = RegenerationMode::First;
  double m_positionPercent = 0.0;      ///< How much of its offset range a stepped regeneration uses.
  bool g_useFittingStrategies = true;  ///< A label that does not fit may be stacked, shrunk or abbreviated.
  uint64_t m_partMaskAll = 0;          ///< Bit v is set once the label has a position with split variant v.
  /// How often the fitting strategies may have changed a label, which may last beyond its generation. A label whose
  /// strategies are used up is not changed again; so while this stays as it was, the labels do too.
  uint64_t m_labelChanges = 0;
};

}  // namespace pondra
