#pragma once

// The form that a label takes at a trial position: its offset and its line breaks. These routines carry it between the
// position and the engine's working values. Its size is carried by the fitting, which measures the label with it.

#include <cstdint>

namespace pondra {

class Eng;

/// Sets the current label's `offsetFraction` and `offsetIncrement` to those of a position, and returns its
/// `PositionOffsetStep`. With label 0 they are those of the regeneration in progress, and the result is its mode.
int LoadPositionOffset(Eng& eng, int ilab, int ipos);

/// Gives a position the line breaks of split `splitId` of `m_labelSplits`, forced breaks included, and notes the split
/// in `m_partMaskAll`. Nothing for a label that is not in part mode, or that has no split `splitId` (any more).
void SetPositionPartMasks(Eng& eng, int ilab, int ipos, int splitId);

/// The breaks that `SetPositionPartMasks` worked out last; see part_mask_memo.h.
struct PartMaskMemo;

/// The same, taking the breaks from `memo` where they were worked out for the same label and optional breaks.
void SetPositionPartMasks(Eng& eng, int ilab, int ipos, int splitId, PartMaskMemo& memo);

/// The slot, from 1, that holds the shape of the position's split and justification in the label's shape cache.
int WorkTableSlotOfPosition(const Eng& eng, int ilab, int ipos);

/// Whether the first line of the split label whose work record is loaded is at least as wide as the second.
bool CompareWordWidthEntries(const Eng& eng);

}  // namespace pondra
