#include "positions/common/overlap_significance.h"

#include "engine/store/label_store.h"
#include "raster/cost/overlap_count.h"
#include "raster/cost/position_cost.h"
#include "support/scoped_restore.h"

namespace pondra {
namespace {

/// Up to this many labels, the true shapes alone decide.
constexpr int32_t c_smallMapLabels = 100;
constexpr int32_t c_mediumMapLabels = 1000;

/// The covered share of a footprint, in percent, above which the shapes are not looked at.
constexpr double c_mediumMapShare = 12.5;
constexpr double c_largeMapShare = 25.0;
constexpr double c_pointShareFactor = 2.0;

double SignificantShare(const Eng& eng, int ilab) {
  const double share = LabelCount(eng) <= c_mediumMapLabels ? c_mediumMapShare : c_largeMapShare;
  const PlacementKind kind = LabelFeatureKind(eng, ilab);
  return kind == PlacementKind::Point || kind == PlacementKind::AreaAsPoint ? share * c_pointShareFactor : share;
}

double CoveredShare(Eng& eng, int ilab, int ipos) {
  const ScopedRestore counting(eng.scoreState().countingCells);
  StartOverlapCount(eng);
  RasterScoreTrialPosition(eng, ilab, ipos);
  return OverlapCountPercent(eng);
}

}  // namespace

bool IsLabelOverlapSignificant(Eng& eng, int ilab, int ipos, ZoneMode mode, NumberRange marked) {
  if (LabelCount(eng) > c_smallMapLabels && CoveredShare(eng, ilab, ipos) > SignificantShare(eng, ilab)) return true;
  return TestOverlapInSameZone(eng, mode, ilab, ipos, marked);
}

}  // namespace pondra
