#pragma once

#include "positions/street/street_positions.h"

namespace pondra {

class Eng;

/// Appends the trial positions of a street label whose text runs along its street, or stands beside it, as
/// `GenerateStreetPositionsAlong` and `GenerateStreetPositionsBeside` tell.
void GenerateStreetPositions(Eng& eng, int ilab, StreetSide side, bool& recorded);

/// Sets `g_variantLimit`, the number of variants of a base position with `splId` and `numWords`: 1 unsplit, 10 or 25
/// for most splits. A split of no more than one word, and any split that has no count of its own, leaves the limit of
/// the base before, which may have been another label's.
void SetVariantLimit(Eng& eng, int splId, int numWords);

/// Whether the split text of position `ipos` of a label with its line properties' check of the leading may have its
/// lines closer together: its outer pieces both run past the same end of the street, or for two pieces the last one
/// does.
bool ReduceLeadingTest(const Eng& eng, int ilab, int ipos);

}  // namespace pondra
