#include "engine/store/chosen_position.h"

#include <algorithm>
#include <utility>

#include "engine/store/position_accessors.h"
#include "raster/labels/label_raster_state.h"
#include "text/fitting/label_predicates.h"

namespace pondra {

void ChangeChosenPosition(Eng& eng, int ilab, int ipos) {
  if (ChosenPosition(eng, ilab) == ipos) return;
  SetChosenPosition(eng, ilab, ipos);
  ++eng.labelStore().m_chosenPsnChanges;
  eng.labelRaster().erased.Reset();
}

int SwapToChosenPosition(Eng& eng, int ilab, int ipos, int current) {
  if (BoxWithinMaxOffset(eng, ilab)) return current;
  const std::span<TrialPositionHandle> positions = LabelObject(eng, ilab).Positions();
  std::swap(positions[current - 1], positions[ipos - 1]);
  SetChosenPosition(eng, ilab, ipos);
  return ipos;
}

void ResetAllChosenPositions(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelProcessed(eng, ilab)) SetChosenPosition(eng, ilab, 0);
  }
}

void ResetLabelPlacementState(Eng& eng, int ilab) {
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
  const auto count = std::ranges::count_if(LabelObject(eng, ilab).Positions(), &TrialPosition::IsValid);
  SetTopRankPositionCount(eng, ilab, static_cast<int32_t>(count));
}

}  // namespace pondra
