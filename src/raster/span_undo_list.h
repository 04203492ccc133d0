#pragma once

#include <cstdint>
#include <vector>

#include "raster/cell_rect.h"

namespace pondra {

/// The cells from which one feature or label was erased, so that it can be put back without being drawn again.
struct SpanUndoList {
  struct Entry {
    int32_t weight = 0;
    CellRect cells;
    int32_t repeats = 1;  ///< How many times the weight went to the cells.
  };

  int32_t owner = 0;  ///< The feature or label whose erase is recorded; 0 for none.
  std::vector<Entry> entries;

  void Reset() {
    owner = 0;
    entries.clear();
  }
};

}  // namespace pondra
