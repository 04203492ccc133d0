#pragma once

#include <cstdint>

#include "raster/area/local_window_scope.h"
#include "raster/cost/position_cost.h"
#include "text/fitting/strategies.h"

// The setting in which a generator tries positions inside an area, and the tests that it puts them to.

namespace pondra {

/// Undoes what an earlier generation did to the local grid, and grows its filled rectangle.
void StartFromBuiltAreaGrid(Eng& eng);

/// Sets the engine up for scoring on the local grid of area `iftr`: the search mode and the edge samples that go with
/// the overrun and the margin, and for its lifetime the working extent and the raster window.
class [[nodiscard]] AreaSearchScope {
 public:
  AreaSearchScope(Eng& eng, int iftr, OverrunStage overrun, double marginPercent);

 private:
  LocalWindowScope m_window;
};

/// Within such a scope, goes back to the whole map and its rasters for a while.
class [[nodiscard]] WholeMapScope {
 public:
  WholeMapScope(Eng& eng, int iftr);
  ~WholeMapScope();
  WholeMapScope(const WholeMapScope&) = delete;
  WholeMapScope& operator=(const WholeMapScope&) = delete;

 private:
  Eng& m_eng;
  int m_iftr;
  int32_t m_searchMode;
};

/// `Unit` scores as if no step were running, so that any weight counts as 1.
enum class FeatureWeights : bool { Actual, Unit };

/// Within an `AreaSearchScope`: the `featureSum` of the position on the map's rasters. The label is laid out anew.
int32_t FeatureCostOnMap(Eng& eng, int ilab, int ipos, ScoreMode mode, FeatureWeights weights);

/// How far the label may leave its area: without limit when it may `shift` out of it, else as far as its class allows.
double AreaOverrunDistance(const Eng& eng, int ilab, bool shift);

/// Makes the spare geometry the ring at `distance` around the label's area. There is none for the distance 0, or for a
/// label that is no wider than the distance.
void PrepareOverrunOutline(Eng& eng, int ilab, double distance);

// The tests below are of the label that is in the corner arrays.

/// Whether at most `marginPercent` of it lies outside its area; none at all for the margin 0.
bool IsLabelInsideAreaWithMargin(const Eng& eng, int ilab, int ipos, double marginPercent);

/// Whether the middle of its box lies in its area.
bool IsLabelCentredInArea(const Eng& eng, int ilab);

/// Whether it lies within the ring of `PrepareOverrunOutline`, or within the area when there is none. Always so for a
/// label that is no wider than `distance`.
bool IsLabelWithinOverrun(Eng& eng, int ilab, double distance);

/// Its cost on the local grid, raised for its justification number.
int32_t AreaScoreOfPosition(Eng& eng, int ilab, int ipos, int justification);

}  // namespace pondra
