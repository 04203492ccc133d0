#include "placement/stages/background_labels.h"

#include <algorithm>
#include <vector>

#include "engine/labels/label_status.h"
#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "raster/cost/position_cost.h"
#include "raster/labels/label_raster.h"
#include "support/numeric.h"
#include "support/percent.h"

namespace pondra {
namespace {

constexpr double c_maxExtentPercent = 99.5;
constexpr int c_percentSweeps = 100;

bool IsActiveBackgroundLabel(const Eng& eng, int ilab) {
  return IsLabelActive(eng, ilab) && iprm_rb_lab_bkg(eng, ilab);
}

/// By the whole percents of the map that their features span, and then by number: one sort in place of a sweep over
/// the labels for each whole percent.
std::vector<int> BackgroundLabelsBySize(const Eng& eng) {
  std::vector<int> labels;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsActiveBackgroundLabel(eng, ilab)) labels.push_back(ilab);
  }
  std::ranges::stable_sort(
      labels, {}, [&eng](int ilab) { return TruncateToInt(ExtentPercentOfMap(eng, LabelFeatureIndex(eng, ilab))); });
  return labels;
}

/// The raster's mode changes too, since a label that is deleted along with another is erased in that mode.
void RewriteFootprints(Eng& eng, const std::vector<int>& labels, int geometryMode) {
  for (const int ilab : labels) {
    if (!IsLabelActive(eng, ilab)) continue;
    Lab_RemoveFromRaster(eng, ilab, ChosenPosition(eng, ilab), GetLabelRasterGeometryMode(eng));
    Lab_AddToRaster(eng, ilab, ChosenPosition(eng, ilab), geometryMode);
  }
  SetLabelRasterGeometryMode(eng, geometryMode);
}

void DeleteIfOverlapping(Eng& eng, int ilab, int slot) {
  const int ipos = ChosenPosition(eng, ilab);
  Lab_RemoveFromRaster(eng, ilab, ipos, c_plainFootprint, EraseRecord::Keep);
  const PositionCost cost = RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Labels, .cutoff = 0});
  if (cost.labelSum != 0 && !IsLabelProtected(eng, ilab)) {
    StopSpanRecording(eng);
    DeleteLabelChain(eng, ilab, EDelLabReason::LostOverlapContest);
  } else {
    Lab_AddToRaster(eng, ilab, ipos, c_plainFootprint, slot);
  }
}

}  // namespace

double ExtentPercentOfMap(const Eng& eng, int iftr) {
  const MapExtent& extent = eng.mapExtent();
  const double percent =
      std::max(PercentOf(FeatureWidth(eng, iftr), extent.width), PercentOf(FeatureHeight(eng, iftr), extent.height));
  return std::min(percent, c_maxExtentPercent);
}

/// The plain way: a sweep over all labels for each whole percent, taking those whose features span that much.
void DeleteOverlappingBackgroundLabelsBySweeps(Eng& eng, int slot) {
  for (int percent = 0; percent < c_percentSweeps; ++percent) {
    for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
      if (!IsActiveBackgroundLabel(eng, ilab)) continue;
      const double span = ExtentPercentOfMap(eng, LabelFeatureIndex(eng, ilab));
      if (span >= percent && span < percent + 1) DeleteIfOverlapping(eng, ilab, slot);
    }
  }
}

void DeleteOverlappingBackgroundLabels(Eng& eng, int slot) {
  const std::vector<int> labels = BackgroundLabelsBySize(eng);
  RewriteFootprints(eng, labels, c_plainFootprint);
  if (IsPlainRun(eng)) {
    DeleteOverlappingBackgroundLabelsBySweeps(eng, slot);
  } else {
    for (const int ilab : labels) {
      if (IsLabelActive(eng, ilab)) DeleteIfOverlapping(eng, ilab, slot);
    }
  }
  RewriteFootprints(eng, labels, c_expandedFootprint);
}

}  // namespace pondra
