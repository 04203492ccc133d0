/*
 * Gathers the part adjusters declared in four headers, each of which throws std::logic_error
 * before moving a part.
 */
#include "pending/pending.h"
#include "positions/street/adjust/by_bend.h"
#include "positions/street/adjust/by_overlap.h"
#include "positions/street/adjust/for_conflicts.h"
#include "positions/street/adjust/split_offsets.h"

namespace pondra {

// The bool is never produced, so a caller cannot treat this as "nothing adjusted".
bool AdjustPartsByCount(Eng&, int, int) { Pending("AdjustPartsByCount"); }
void AdjustPartsByOverlap(Eng&, int, int) { Pending("AdjustPartsByOverlap"); }
void AdjustSplitPartOffsets(Eng&, int, int) { Pending("AdjustSplitPartOffsets"); }
bool AdjustPartsForConflicts(Eng&, ConflictMode, int, int) { Pending("AdjustPartsForConflicts"); }

}  // namespace pondra
