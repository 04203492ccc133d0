#include "positions/area/curved/curved_generation.h"

#include <algorithm>
#include <optional>

#include "geometry/path/polyline.h"
#include "layout/path/label_path.h"
#include "positions/area/area_generation_state.h"
#include "positions/area/area_run.h"
#include "positions/area/curved/curve_search.h"
#include "positions/area/curved/river_positions.h"
#include "positions/area/rank_scores.h"
#include "positions/common/label_generation.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// Level text scores up to this. Where curved text is preferred it starts from there, behind every curved position.
constexpr int32_t c_levelBand = 100;

/// Bent text scores one band for each step by which its curve strays from the centre line, and within the band by its
/// area score.
struct FitBands {
  int32_t width;
  double stepsPerPercent;
};

constexpr FitBands c_bandsWhenLevelIsPreferred{20, 2.0};
constexpr FitBands c_bandsWhenBentIsPreferred{10, 1.0};

/// All fits that stray by this percentage or more are equally bad.
constexpr double c_worstFitPercent = 5.0;

int32_t ScoreOfPosition(const TrialPosition& position, int64_t scale, bool prefersLevel) {
  const TrialPositionCurve& curve = *position.curve;
  if (position.zoneId == static_cast<int>(CurveZone::Level)) {
    return ScaleAreaScore(curve.ARastScore, scale, c_levelBand) + (prefersLevel ? 0 : c_levelBand);
  }
  const FitBands bands = prefersLevel ? c_bandsWhenLevelIsPreferred : c_bandsWhenBentIsPreferred;
  const double fitPercent = std::min(c_worstFitPercent, static_cast<double>(curve.ScoreParameter));
  return ScaleAreaScore(curve.ARastScore, scale, bands.width) +
         bands.width * TruncateToInt(fitPercent * bands.stepsPerPercent);
}

/// Generates, and changes the label in between, until it has a position. Otherwise tells how its strategies ran out.
std::optional<FallbackResult> GenerateUntilAnyPosition(Eng& eng, int ilab) {
  CentreLineFitCache& fits = eng.areaGeneration().centreLineFits;
  fits.Clear();
  AreaRun run(eng, ilab);
  while (run.Generate() == 0) {
    const FallbackResult step = run.ChangeLabel();
    if (step != FallbackResult::Changed) return step;
    // This stage stretches the fits, which the cache would not notice.
    if (run.state().overrunStage == OverrunStage::First) fits.Clear();
  }
  return std::nullopt;
}

}  // namespace

void RunAreaCurvedGeneration(Eng& eng, int ilab, int iftr, bool& recorded) {
  BuildUnturnedAreaGrid(eng, iftr);
  const std::optional<FallbackResult> deadEnd = GenerateUntilAnyPosition(eng, ilab);
  RecordLabelHasPositions(eng, ilab, recorded);
  ScoreCurvedAreaPositions(eng, ilab);
  EndAreaRun(eng);

  if (!deadEnd) LabelObject(eng, ilab).stacked = true;
  if (deadEnd == FallbackResult::FullSize) PlaceLabelOutsideArea(eng, ilab, recorded);
}

void RunRiverGeneration(Eng& eng, int ilab, bool& recorded) {
  AreaRun run(eng, ilab);
  if (RiverLine(eng, ilab).Size() < 2) return;

  FallbackResult step = FallbackResult::Changed;
  while (run.Generate() == 0 && step != FallbackResult::FullSize) {
    step = run.ChangeLabel();
    if (step == FallbackResult::Exhausted) break;
  }
  RecordLabelHasPositions(eng, ilab, recorded);
  ScoreCurvedAreaPositions(eng, ilab);
  EndAreaRun(eng);
  LabelObject(eng, ilab).stacked = true;
}

void ScoreCurvedAreaPositions(Eng& eng, int ilab) {
  const bool prefersLevel = iprm_rb_lab_alg_cnt_crv(eng, ilab) == CentredCurveMode::PreferHorizontal;
  const int64_t scale = AreaScoreScale(eng, ilab);
  for (const TrialPositionHandle& position : LabelObject(eng, ilab).Positions()) {
    position->geomScore = ScoreOfPosition(*position, scale, prefersLevel);
  }
}

}  // namespace pondra
