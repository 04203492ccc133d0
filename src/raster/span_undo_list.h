#pragma once

#include <cstdint>
#include <vector>

#include "geometry/cell_rect.h"
#include "raster/column_stamp_chain.h"

namespace pondra {

/// The cells from which one feature or label was erased, so that it can be put back without being drawn again.
struct SpanUndoList {
  struct Entry {
    int32_t weight = 0;
    CellRect cells;
    int32_t repeats = 1;  ///< How many times the weight went to the cells.

    friend bool operator==(const Entry&, const Entry&) = default;
  };

  int32_t owner = 0;  ///< The feature or label whose erase is recorded; 0 for none.
  std::vector<Entry> entries;
  /// The columns that the recorded writes reached, where the raster's own writes keep it.
  ColumnStampChain stamps;
  /// What the erase that was put back last took out, while `stamps` keeps the stamps of its columns.
  std::vector<Entry> putBack;

  /// Starts recording the erase of `erased`. The stamps of its columns are kept when `keepStamps` is true.
  void Start(int32_t erased, bool keepStamps) {
    Reset();
    owner = erased;
    stamps.Start(keepStamps);
  }

  void Reset() {
    owner = 0;
    entries.clear();
    stamps.Reset();
  }

  /// Writes the recorded erase back through `write`, which adds each of `entries` to the raster. The caller ends the
  /// recording.
  template <class Write>
  void PutBack(RasterGrid& raster, Write write) {
    stamps.Undo(raster, write);
    if (stamps.KeepsUndone()) {
      putBack.assign(entries.begin(), entries.end());
    } else {
      putBack.clear();
    }
  }

  /// To be called once an erase is recorded whole: where it took out just what the erase put back last did, the
  /// columns that it found as that one did are left as that one left them, and take their stamps.
  void RepeatPutBackStamps(RasterGrid& raster) {
    if (owner != 0 && stamps.KeepsUndone() && entries == putBack) stamps.RepeatUndone(raster);
  }
};

}  // namespace pondra
