/*
 * Resets and counts the trial positions of labels; the surveys of the whole map pass over labels
 * that are not processed.
 */
#include "engine/store/chosen_position.h"

#include <algorithm>

#include "engine/store/position_accessors.h"

namespace pondra {

void ResetAllChosenPositions(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelProcessed(eng, ilab)) SetChosenPosition(eng, ilab, 0);
  }
}

void ResetLabelPlacementState(Eng& eng, int ilab) {
  // Writes 0, which means counted and none valid, not the -1 of an uncounted label.
  SetTopRankPositionCount(eng, ilab, 0);
  SetChosenPosition(eng, ilab, 0);
}

int32_t CountAllTrialPositions(const Eng& eng) {
  int32_t count = 0;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelProcessed(eng, ilab)) count += LabelPositionCount(eng, ilab);
  }
  return count;
}

void CountLowRankPositions(Eng& eng, int ilab) {
  // Goes by IsValid at this moment, so count again after positions change.
  const auto count = std::ranges::count_if(LabelObject(eng, ilab).Positions(), &TrialPosition::IsValid);
  SetTopRankPositionCount(eng, ilab, static_cast<int32_t>(count));
}

}  // namespace pondra
