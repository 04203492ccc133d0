#pragma once

#include <array>
#include <cstdint>

#include "engine/store/position_accessors.h"

// Questions about the positions of street labels, whose text is laid word by word in one to three pieces, and the
// bookkeeping of the passes that generate them.

namespace pondra {

/// Whether one of the positions from `first` to `last` - 1 lays the text in the same form as position `last`.
bool HasEquivalentStreetPosition(const Eng& eng, int ilab, int first, int last);

/// Whether the pieces stand a word space apart, or less than 0.01 short of it.
bool PartsSeparatedEnough(Eng& eng, int ilab, int ipos);

/// Which of the quality's two sets of length factors applies.
enum class StreetSide { Along, Beside };

/// The length of a working path times each of the four factors: the label widths above which further passes are tried.
std::array<double, 4> ScaleWorkingPathLength(const Eng& eng, int slot, StreetSide side = StreetSide::Along);

/// Marks every generation pass as still to be run.
void ClearPartFlagTable(Eng& eng);

/// Which ends of its street the text of a pass may run past.
enum class LineEndMode : int8_t { None = 0, PastStart = 1, PastFinish = 2, PastBoth = 3 };
inline constexpr int c_numLineEndModes = 4;

/// Marks the passes of one line-end mode as done for every split level.
void SetPartFlagRow(Eng& eng, LineEndMode lineEndMode);

/// Stores, for the numbering of size variants, how many values each size step has, from the largest value of each.
void SetLineWorkTableExtents(Eng& eng, int maxCompression, int maxReduction, int maxShift, int maxSpacing);

}  // namespace pondra
