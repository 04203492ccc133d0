#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/store/label_store.h"

// The characters of each line of a label. A separator that vanishes at a break belongs to no line. Position 0 stands
// for a position that breaks wherever the label's split allows.

namespace pondra {

/// The line before the first break, and the line behind the last; the whole text when there is no break. A label's one
/// split counts only at a position whose `splId` is 1.
TextSpan GetFirstLineCharRange(const Eng& eng, int ilab, int ipos = 0);
TextSpan GetSecondLineCharRange(const Eng& eng, int ilab, int ipos = 0);

/// Line `part`, from 1; nothing when the label has no such line at the position. It is empty between two separators.
std::optional<TextSpan> GetPositionPartCharRange(const Eng& eng, int ilab, int ipos, int part);

/// Every line at the position, from the first, in one walk through the text: what `GetPositionPartCharRange` gives
/// for parts 1, 2, ... until it gives nothing.
std::vector<TextSpan> GetPositionPartCharRanges(const Eng& eng, int ilab, int ipos);

/// The number of characters in the longest line.
int32_t LongestPositionPartLength(const Eng& eng, int ilab, int ipos);

struct PartLengths {
  int32_t shortest = INT32_MAX;
  int32_t longest = 0;
  int32_t count = 0;  ///< Of the lines; 50 for 49 or more, of which only the first 49 are looked at.
};

PartLengths ShortestPositionPartLength(const Eng& eng, int ilab, int ipos);

}  // namespace pondra
