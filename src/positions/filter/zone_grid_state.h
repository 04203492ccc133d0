#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/index/box_grid.h"
#include "support/per_item_vector.h"

namespace pondra {

/// Where each label can stand, whichever of its positions it takes.
struct LabelReachIndex {
  std::optional<BoxGrid> grid;         ///< Absent until it is first asked. A label may be in it more than once.
  int32_t numFiled = 0;                ///< The labels that existed when it was last asked.
  std::vector<int> outdated;           ///< Those that have got new positions since.
  PerItemVector<Envelope> filedReach;  ///< The box under which each label was filed last.
  /// Where the grid holds the boxes under which a label was filed, from 1, 0 for none: by label the last, and by the
  /// place of each in the grid the one before it.
  PerItemVector<int32_t> lastFiledItem;
  std::vector<int32_t> earlierFiledItem;
  std::vector<bool> isFound;  ///< Room for a search to mark the labels that it found, by number.
};

/// Two grids over the map, a coarse and a fine one, that tell which labels can meet at all.
struct ZoneGrid {
  std::array<int32_t, 2> m_zoneColumns{};  ///< For levels 1 and 2; 0 until the grid is built.
  std::array<int32_t, 2> m_zoneRows{};

  /// For each level. Column or row i lies between entries i - 1 and i.
  std::array<std::vector<double>, 2> columnBounds;
  std::array<std::vector<double>, 2> rowBounds;

  LabelReachIndex reach;
  std::vector<int> nearMarked;  ///< The labels whose near mark has been set since all were cleared.
  std::vector<int> candidates;  ///< Kept for its storage: the labels that a search looks at.
};

}  // namespace pondra
