#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "geometry/index/area_strip_index.h"
#include "geometry/path/path.h"
#include "model/features/area/kept_rings.h"
#include "support/counted_ptr.h"
#include "support/exact_memo.h"
#include "support/recent_entries.h"

namespace pondra {

class Eng;
class Feature;

/// What tells areas apart at a glance: the sizes of their rings and their extent.
using AreaGlanceKey = RingsKey<5>;
using KeptAreaIndex = MemoEntry<AreaStripIndex, AreaGlanceKey>;
/// The bytes of a kept index and of the copy of the rings it was built of.
struct KeptAreaIndexBytes {
  size_t operator()(const KeptAreaIndex& kept) const;
};
/// The indexes kept take no more bytes than this; a new one takes the place of the oldest. A search round an area
/// prepares it at each of the offsets that it tries in turn.
inline constexpr size_t c_keptAreaIndexBytes = size_t{16} << 20;
using AreaIndexMemo = KeyedMemo<AreaGlanceKey, AreaStripIndex,
                                BudgetEntries<KeptAreaIndex, KeptAreaIndexBytes, c_keptAreaIndexBytes>, RingsHash>;

/// An area whose rings are asked for, to be matched with a copy of rings to the bit of every coordinate.
struct AreaRingsProbe {
  const Feature* area = nullptr;

  friend bool operator==(const KeptRings& rings, const AreaRingsProbe& probe) { return rings.Match(*probe.area); }
};
/// The index of the rings asked for last, none until they are asked for again.
using LentIndex = MemoEntry<std::optional<AreaStripIndex>, KeptRings>;
using LentIndexMemo = KeyedMemo<KeptRings, std::optional<AreaStripIndex>, LastEntries<LentIndex, 1>, NoHash>;

/// The areas made ready for point tests. There are two slots, so that a stage can work with an area as it lies (slot 0)
/// and as it was turned (slot 1).
struct PreparedAreas {
  static constexpr int c_numSlots = 2;

  std::array<int, c_numSlots> m_preparedAreaFtrs{};  ///< The feature in each slot, 0 for none.
  std::array<AreaStripIndex, c_numSlots> m_indexes;
  int m_areaRotated = 0;  ///< The current slot.

  /// The indexes of the areas asked for more than once, as many as a budget of bytes holds: a search round an area
  /// prepares the same area again at every size and offset of its label.
  AreaIndexMemo m_keptIndexes;

  /// The offset ring that `SwapFeatureGeometry` exchanges with a feature's geometry.
  CountedPtr<Path> m_spareFtrGeometry;

  /// What `LentAreaIndex` knows of the rings it was last asked for: the rings, and their index once they are asked
  /// for a second time in a row.
  LentIndexMemo m_lentIndexes;

  /// Empties both slots and makes slot 0 the current one. Due whenever the geometry of a prepared area changes.
  void ReleaseSlots() {
    m_preparedAreaFtrs = {};
    m_areaRotated = 0;
  }
};

/// Makes `slot` (0, or anything else for 1) the current slot and loads area `iftr` into it, unless it is there already.
/// Feature 0 empties both slots.
void PrepareAreaFeatureSlot(Eng& eng, int iftr, int slot);

/// While it lives, the current slot holds an index of area `iftr` as it lies now, such as an offset ring swapped in for
/// its outline; the other slot holds none. The index is built once the same rings are asked for a second time in a
/// row, and is kept while they stay the same: the tests of a sweep against one offset ring then share it. Until then,
/// and for rings that do not close or an extent without width or height, the slots hold nothing and the tests read the
/// rings themselves. The slots are put back as they were.
class LentAreaIndex {
 public:
  LentAreaIndex(Eng& eng, int iftr);
  ~LentAreaIndex();
  LentAreaIndex(const LentAreaIndex&) = delete;
  LentAreaIndex& operator=(const LentAreaIndex&) = delete;

 private:
  PreparedAreas& m_prepared;
  std::array<int, PreparedAreas::c_numSlots> m_savedFtrs;
  AreaStripIndex* m_lent = nullptr;  ///< The kept index, which holds the current slot's own while it is lent.
};

/// Makes the ring at `distance` around feature `iftr` the spare geometry; nothing when the distance is 0. The feature
/// keeps its own.
void OffsetAreaFeatureGeometry(Eng& eng, int iftr, double distance);

/// Exchanges the geometry of feature `iftr` with the spare one, if there is one. A second call undoes the first.
void SwapFeatureGeometry(Eng& eng, int iftr);

}  // namespace pondra
