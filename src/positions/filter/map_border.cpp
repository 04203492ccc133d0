/*
 * Judges positions by whether the label's search box stays inside the map's extent. The filter
 * step uses stored bounds where it can and skips labels that need no test, while
 * `RejectPositionsOutsideMap` lays out every position and sets the count of usable ones itself.
 */
#include "positions/filter/map_border.h"

#include <algorithm>

#include "engine/labels/label_pairs.h"
#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "model/features/feature_tables.h"
#include "positions/filter/filter_step.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

bool IsFeatureFarFromBorder(const Eng& eng, int ilab) {
  // The feature's box is grown on all sides by the larger label dimension. If even that fits in
  // the map, no position is looked at.
  const double margin = std::max(LabelDim(eng, ilab, DimX::TextWidth), GetLabelDimY2(eng, ilab));
  const Envelope& feature = FeatureEnvelope(eng, LabelFeatureIndex(eng, ilab));
  return EnvelopeContainsEnvelope(eng.mapExtent(), GrowEnvelope(feature, margin, margin));
}

}  // namespace

void MarkPositionsBeyondMapBounds(Eng& eng, int ilab, FilterMode mode) {
  const BorderClass border = OutsideWeightClass(eng);
  if (border == BorderClass::Weighted || PairedLabel(eng, ilab) != 0 || IsFeatureFarFromBorder(eng, ilab)) return;

  const int rank = border == BorderClass::Barrier ? c_nearlyWorstRank : RejectionRank(eng, ilab);
  const FilterLayoutScope scope(eng, ilab);
  ForEachPositionToFilter(eng, ilab, mode, [&](int ipos, TrialPosition& position) {
    // Constructing this sets the search box that the next line reads. The bounds suffice, so
    // `Build` is not called.
    const LazyLayout bounds(eng, ilab, ipos, OutlineCase::Placing);
    if (!IsSearchBoxInsideExtent(eng)) position.RaiseGeomRank(rank);
  });
}

void RejectPositionsOutsideMap(Eng& eng, int ilab) {
  int32_t numInside = 0;
  int32_t numReachingIn = 0;
  const FilterLayoutScope scope(eng, ilab);
  ForEachPositionToFilter(eng, ilab, FilterMode::All, [&](int ipos, TrialPosition& position) {
    LayOutForFilter(eng, ilab, ipos, OutlineCase::Placing);
    const bool reachesIn = SearchBoxOverlapsExtent(eng);
    const bool inside = reachesIn && IsSearchBoxInsideExtent(eng);
    position.RaiseGeomRank(inside ? 0 : c_worstRank);
    numInside += inside;
    numReachingIn += reachesIn;
  });
  // With none inside and two reaching in, the count is 2 although all positions have rank 7.
  SetTopRankPositionCount(eng, ilab, numInside > 0 ? numInside : numReachingIn);
}

}  // namespace pondra
