/*
 * Places ladders of labels on the slopes that want them, in passes, and then turns the placed
 * labels uphill. Each pass visits the slopes from the one with the most contours down and places
 * at most one ladder on each, so every slope has had its first turn before any has its second.
 */
#include "placement/contour/ladder/ladder_labelling.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/run/callbacks.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "geometry/path/path.h"
#include "placement/contour/contour_lines.h"
#include "placement/contour/ladder/ladder_search.h"
#include "placement/contour/uphill_orientation.h"

namespace pondra {
namespace {

constexpr int c_numCompassDirections = 4;

// One contour with ladders enabled is enough for the whole slope.
bool WantsLadder(const Eng& eng, const Slope& slope) {
  return slope.Size() >= 2 && std::ranges::any_of(slope.points, [&](const LadderPoint& point) {
           return IsLadderEnabled(eng, FirstContourLabel(eng, point.m_ftrId));
         });
}

/// As many as the repetition interval has room for on the slope's last contour.
int CountSlopeLadders(const Eng& eng, int maxLadders, const Slope& slope) {
  const int contour = slope.Contour(slope.Last());
  const double interval = ContourRepeatInterval(eng, FirstContourLabel(eng, contour));
  if (interval == 0.0) return 1;
  const double length = FeatureLength(eng, contour);
  // With a length of 100 and an interval of 40, the shares 100 and 50 are not below the interval
  // but 33.3 is, which gives 3 if `maxLadders` allows it.
  for (int ladders = 1; ladders <= std::min(maxLadders, c_numCompassDirections); ++ladders) {
    if (interval > length / ladders) return ladders;
  }
  return maxLadders;
}

void OrientAllSlopeLabels(Eng& eng) {
  for (const Slope& slope : eng.contourSlopes().m_slopes) {
    for (int k = 0; k < slope.Size(); ++k) {
      CheckHalt(eng);
      // Built once for each contour and shared by its labels.
      ContourNesting nesting(eng, slope, k);
      for (const int ilab : ContourLabels(eng, slope.Contour(k))) {
        if (IsContourLabelPlaced(eng, ilab)) OrientContourLabelUphill(eng, slope, k, ilab, nesting);
      }
    }
  }
}

}  // namespace

void LabelContoursByLadder(Eng& eng, int numPasses) {
  if (numPasses < 1) return;
  // The pointers refer into `m_slopes`, which must not be resized while they are in use.
  std::vector<const Slope*> longestFirst;
  for (const Slope& slope : eng.contourSlopes().m_slopes) {
    if (WantsLadder(eng, slope)) longestFirst.push_back(&slope);
  }
  // Stable, so slopes of equal size keep their stored order.
  std::ranges::stable_sort(longestFirst, std::greater{}, &Slope::Size);

  for (int pass = 1; pass <= numPasses; ++pass) {
    for (const Slope* slope : longestFirst) {
      CheckHalt(eng);
      const int numLadders = CountSlopeLadders(eng, numPasses, *slope);
      if (pass <= numLadders) PlaceLadderOnSlope(eng, *slope, pass, numLadders);
    }
  }
  // Runs over all slopes, also those that got no ladder.
  if (!eng.quality().lqlt_ldr) OrientAllSlopeLabels(eng);
}

}  // namespace pondra
