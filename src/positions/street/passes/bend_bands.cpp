#include "positions/street/passes/bend_bands.h"

#include <algorithm>

#include "engine/records/fit_scale_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "layout/layout_check_guard.h"
#include "layout/words/part_angle_state.h"
#include "positions/street/generate/step_search.h"
#include "raster/cost/position_cost.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/alignment.h"
#include "text/measure/label_dimensions.h"

namespace pondra {
namespace {

/// The search re-aims the label's first position.
constexpr int c_searchedPosition = 1;

constexpr int c_middlePercent = 50;
constexpr int c_lastPercent = PercentMasks::c_numPercents - 1;

// The bands of bend, in degrees. They are swept from straight upwards, and grow faster once the text bends sharply.
constexpr double c_narrowBand = 5.625;
constexpr double c_wideBand = 11.25;
constexpr double c_sharpBend = 22.5;
constexpr double c_lastBandTop = 45.0;

/// Offsets of the text from its street, as `offId` has them: on it, then either side.
constexpr int c_onStreet = 0;
constexpr int c_lastSide = 2;

/// Text beside its street is never tried on it.
int FirstSide(const Eng& eng, int ilab) {
  const int firstLabel = ilab - LabelOrdinalInFeature(eng, ilab) + 1;
  const int streetClass = LabelAlgForKind5(eng, firstLabel);
  return IsStreetBesideLine(streetClass) ? c_onStreet + 1 : c_onStreet;
}

void AimAt(Eng& eng, int ilab, int percent, int side) {
  TrlPsn_SetIds(eng, ilab, c_searchedPosition,
                {.zoneId = 1,
                 .justification = c_justifyLeft,
                 .offId = side,
                 .crvId = 1,
                 .shiftOvlChrsRqd = true,
                 .psnId = static_cast<double>(percent)});
}

/// Measures the label afresh at its full size, as a start for the steps that shrink it.
void TakeFullSize(Eng& eng, int ilab) {
  FitScale& scale = eng.fitScale();
  scale.m_widthPercent = scale.m_heightPercent = c_fullSizePercent;
  MeasureLabel(eng, ilab);
  StartCompressionAndReduction(eng);
}

/// Builds, measures and scores the text at every percentage of the sweep, at the current size.
PercentMasks Sweep(Eng& eng, int ilab, int side, double bandLow, double bandHigh) {
  PercentMasks masks;
  const FitScale& scale = eng.fitScale();
  for (const int percent : SweepPercentages(eng.quality().iqlt_sal)) {
    AimAt(eng, ilab, percent, side);
    PositionAt(eng, ilab, c_searchedPosition).rdcFactor = {static_cast<float>(scale.m_widthPercent),
                                                           static_cast<float>(scale.m_heightPercent)};
    {
      const LayoutCheckGuard check(eng);
      BuildLabelGeometry(eng, ilab, OutlineCase::Placing, c_searchedPosition);
    }
    if (eng.layout().g_geometryFailed) continue;

    MeasurePositionTurnAngle(eng, ilab, c_searchedPosition);
    const double bend = eng.partAngles().g_maxBendAngle;
    masks.inBand[percent] = bend >= bandLow && bend <= bandHigh;
    const PositionCost cost =
        RasterScoreTrialPosition(eng, ilab, c_searchedPosition, {.mode = ScoreMode::Rasters, .cutoff = 0});
    masks.clear[percent] = cost.featureSum == 0 && cost.labelSum == 0;
  }
  return masks;
}

/// Sweeps band after band at the current size, and then at each smaller one.
bool SearchSide(Eng& eng, int ilab, int side) {
  TakeFullSize(eng, ilab);
  do {
    for (double low = 0.0, high = c_narrowBand;;) {
      if (const std::optional<int> percent = PickCentredFreePercentage(Sweep(eng, ilab, side, low, high))) {
        AimAt(eng, ilab, *percent, side);
        return true;
      }
      if (high >= c_lastBandTop) break;
      low = high;
      // The last text built decides how the bands grow.
      high += eng.partAngles().g_maxBendAngle >= c_sharpBend ? c_wideBand : c_narrowBand;
    }
  } while (
      StepCompressionOrReduction(eng, ilab, ShrinkAction::StepAndDecompress, ShrinkMode::CompressionThenReduction));
  return false;
}

/// How many set entries follow one another from `percent` on, counting it, in steps of `direction`.
int RunLength(const std::array<bool, PercentMasks::c_numPercents>& mask, int percent, int direction) {
  int length = 0;
  for (int at = percent; at >= 0 && at <= c_lastPercent && mask[at]; at += direction) ++length;
  return length;
}

}  // namespace

std::vector<int> SweepPercentages(int step) {
  std::vector<int> percents{c_middlePercent};
  if (step < 1) return percents;
  for (int offset = step; offset <= c_middlePercent; offset += step) {
    percents.push_back(c_middlePercent - offset);
    percents.push_back(c_middlePercent + offset);
  }
  return percents;
}

std::optional<int> PickCentredFreePercentage(const PercentMasks& masks) {
  std::optional<int> chosen;
  int bestReach = 0;
  for (int percent = 0; percent <= c_lastPercent; ++percent) {
    if (!masks.inBand[percent] || !masks.clear[percent]) continue;
    const int reach = std::min(RunLength(masks.clear, percent, -1), RunLength(masks.clear, percent, +1));
    if (reach > bestReach) {
      bestReach = reach;
      chosen = percent;
    }
  }
  return chosen;
}

int SearchStreetPositionAlongLine(Eng& eng, int ilab) {
  if (LabelPositionCount(eng, ilab) == 0) return 0;
  eng.labelStore().m_labChosenPsn.GrowTo(ilab) = c_searchedPosition;
  for (int side = FirstSide(eng, ilab); side <= c_lastSide; ++side) {
    if (SearchSide(eng, ilab, side)) return c_searchedPosition;
  }
  return 0;
}

}  // namespace pondra
