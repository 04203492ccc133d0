#pragma once

#include <cstdint>

#include "support/exact_memo.h"
#include "support/recent_entries.h"

namespace pondra {

/// The breaks of a position that `SetPositionPartMasks` worked out last, from the optional breaks of a split of a
/// label. A sweep gives one split to many positions in a row, and the breaks follow from the split and the label's
/// text alone: so it holds while the label's text stays as it is.
/// They are kept under the label and the optional breaks.
struct PartMaskMemo : LastMemo<uint64_t, 1> {};

}  // namespace pondra
