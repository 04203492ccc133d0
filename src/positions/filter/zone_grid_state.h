#pragma once

#include <array>
#include <cstdint>

namespace pondra {

/// Two grids over the map, a coarse and a fine one, that tell which labels can meet at all.
struct ZoneGrid {
  std::array<int32_t, 2> m_zoneColumns{};  ///< For levels 1 and 2; 0 until the grid is built.
  std::array<int32_t, 2> m_zoneRows{};
};

}  // namespace pondra
