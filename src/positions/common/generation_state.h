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
  /// How often the fitting strategies have been asked to change a label. A change may last beyond its generation, so
  /// a generator that got no further than its first attempt leaves this as it was, and its labels as they were.
  uint64_t m_strategyRequests = 0;
};

}  // namespace pondra
