#pragma once

#include <array>

#include "geometry/index/area_strip_index.h"
#include "geometry/path/path.h"
#include "support/counted_ptr.h"

namespace pondra {

class Eng;

/// The areas made ready for point tests. There are two slots, so that a stage can work with an area as it lies (slot 0)
/// and as it was turned (slot 1).
struct PreparedAreas {
  static constexpr int c_numSlots = 2;

  std::array<int, c_numSlots> m_preparedAreaFtrs{};  ///< The feature in each slot, 0 for none.
  std::array<AreaStripIndex, c_numSlots> m_indexes;
  int m_areaRotated = 0;  ///< The current slot.

  /// The offset ring that `SwapFeatureGeometry` exchanges with a feature's geometry.
  CountedPtr<Path> m_spareFtrGeometry;

  /// Empties both slots and makes slot 0 the current one. Due whenever the geometry of a prepared area changes.
  void ReleaseSlots() {
    m_preparedAreaFtrs = {};
    m_areaRotated = 0;
  }
};

/// Makes `slot` (0, or anything else for 1) the current slot and loads area `iftr` into it, unless it is there already.
/// Feature 0 empties both slots.
void PrepareAreaFeatureSlot(Eng& eng, int iftr, int slot);

/// Makes the ring at `distance` around feature `iftr` the spare geometry; nothing when the distance is 0. The feature
/// keeps its own.
void OffsetAreaFeatureGeometry(Eng& eng, int iftr, double distance);

/// Exchanges the geometry of feature `iftr` with the spare one, if there is one. A second call undoes the first.
void SwapFeatureGeometry(Eng& eng, int iftr);

}  // namespace pondra
