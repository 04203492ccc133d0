#pragma once

#include <cstddef>
#include <cstdint>

#include "support/exact_memo.h"
#include "support/recent_entries.h"

namespace pondra {

/// The number of cells in the bands of columns that a quadrilateral has outside the window, kept for the
/// quadrilaterals scored so far under the bits of the corners and of what places the columns and rows of the window:
/// the bands depend on nothing else. A label that is moved about has the same leaders scored again and again, each of
/// thousands of bands when it runs far off the map. Once 2^16 are kept, about 200 bytes each, all of them go.
struct OutsideBandCells : ExactMemo<int64_t, RefilledEntries<MemoEntry<int64_t>, size_t{1} << 16>> {};

}  // namespace pondra
