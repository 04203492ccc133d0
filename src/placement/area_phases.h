#pragma once

#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "raster/features/feature_raster.h"

// Where area labels go first (`AreaAndOtherFeaturesPresent`), the interiors of the areas weigh on those labels alone,
// and are out of the feature raster while any other label is moved.

namespace pondra {

/// On any other map these do nothing.
inline void TakeAreaInteriorsOut(Eng& eng) {
  if (AreaAndOtherFeaturesPresent(eng)) RemoveAreaLabelFeaturesFromRaster(eng);
}
inline void PutAreaInteriorsBack(Eng& eng) {
  if (AreaAndOtherFeaturesPresent(eng)) AddAreaLabelFeaturesToRaster(eng);
}

/// Which features' labels are taken.
enum class AreaPhase { All, Areas, NonAreas };

inline bool IsLabelInPhase(const Eng& eng, int ilab, AreaPhase phase) {
  return phase == AreaPhase::All || (LabelFeatureKind(eng, ilab) == PlacementKind::Area) == (phase == AreaPhase::Areas);
}

/// Calls `work` for the areas and then for the rest, or else once for all.
template <class Work>
void ForEachAreaPhase(Eng& eng, Work work) {
  if (!AreaAndOtherFeaturesPresent(eng)) return work(AreaPhase::All);
  AddAreaLabelFeaturesToRaster(eng);
  work(AreaPhase::Areas);
  RemoveAreaLabelFeaturesFromRaster(eng);
  work(AreaPhase::NonAreas);
}

}  // namespace pondra
