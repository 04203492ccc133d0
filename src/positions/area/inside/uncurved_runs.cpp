/*
 * Generates level or straight text inside an area, changing the label step by step until a
 * position ranks as usable. Both runs share one loop, which alternates between generating with
 * ranking and one change of the label, and which hands the label to the outside placement when the
 * fallback ends at full size. The straight run may go through the level run first, and then has to
 * discard its grid.
 */
#include "positions/area/inside/uncurved_runs.h"

#include "engine/records/fit_scale_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "model/features/area/prepared_areas.h"
#include "model/labels/raw_label.h"
#include "positions/area/area_run.h"
#include "positions/area/rank_scores.h"
#include "positions/common/label_generation.h"
#include "positions/filter/map_border.h"
#include "positions/filter/neighbour_conflicts.h"
#include "positions/filter/obstacle_ranks.h"
#include "positions/filter/position_ranks.h"
#include "raster/area/local_area_grid_state.h"
#include "support/scoped_restore.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

constexpr int32_t c_notCounted = -1;

enum class Strategies : bool { Skip, Apply };

/// Replaces the label's positions, and tells whether one of the new ones is usable.
bool GenerateAndRank(Eng& eng, int ilab, AreaRun& run) {
  LabelObject(eng, ilab).ClearTrialPositions();
  const int count = run.Generate();
  RecordLabelHasPositions(eng, ilab);
  if (count > 0) {
    ScoreAreaPositionsByRank(eng, ilab);
    MarkPositionsBeyondMapBounds(eng, ilab, FilterMode::All);
    EvaluateLabelNeighbours(eng, ilab, FilterMode::All);
    RankPositionsAgainstNearbyFeatures(eng, ilab, FilterMode::All);
  }
  CountLowRankPositions(eng, ilab);
  return TopRankPositionCount(eng, ilab) > 0;
}

/// False when the label has ended up outside its area.
bool RunInsideArea(Eng& eng, int ilab, Strategies strategies, bool& recorded) {
  AreaRun run(eng, ilab);
  FallbackResult fallback = FallbackResult::Changed;
  // The tests run in this order so that the label is generated at least once and is changed only
  // after a round without a usable position. With `Skip` the loop ends after one round, `fallback`
  // is still `Changed`, and neither branch below is taken.
  while (fallback == FallbackResult::Changed && !GenerateAndRank(eng, ilab, run) && strategies == Strategies::Apply) {
    fallback = run.ChangeLabel();
  }
  EndAreaRun(eng);

  if (fallback == FallbackResult::FullSize) {
    PlaceLabelOutsideArea(eng, ilab, recorded);
    return false;
  }
  // The last probe may have dropped the positions that were recorded.
  if (fallback == FallbackResult::Exhausted) RecordLabelHasPositions(eng, ilab);
  recorded = true;
  LabelObject(eng, ilab).stacked = true;
  return true;
}

}  // namespace

void RunAreaHorizontalGeneration(Eng& eng, int ilab, int iftr, bool& recorded) {
  BuildUnturnedAreaGrid(eng, iftr);
  const int alignment = iprm_rb_lab_alg(LabelObject(eng, ilab));
  // For these, level text is only a first try, without the fitting strategies.
  const bool isFirstTry = alignment == c_alignCurvedInside || alignment == c_alignStraightInOrOutside;
  RunInsideArea(eng, ilab, isFirstTry ? Strategies::Skip : Strategies::Apply, recorded);
}

void RunAreaStraightGeneration(Eng& eng, int ilab, int iftr, bool& recorded) {
  if (Lab_AreaForceHorizontal(eng, ilab)) {
    // The level run may alter the fit scale. Restoring it lets the straight run start from the
    // same size.
    const ScopedRestore keepSize(eng.fitScale());
    RunAreaHorizontalGeneration(eng, ilab, iftr, recorded);
    if (LabelObject(eng, ilab).HasPositions()) return;
  }

  // The level run leaves an unturned grid marked as ready, which straight text must not take over.
  eng.localAreaGrid().g_areaRasterReady = false;
  eng.preparedAreas().m_areaRotated = 0;
  if (RunInsideArea(eng, ilab, Strategies::Apply, recorded)) {
    MarkPositionStatusFlags(eng, ilab, FilterMode::All);
    // The count made while ranking gives way to the mark for not counted, once the status flags
    // are set.
    SetTopRankPositionCount(eng, ilab, c_notCounted);
  }
}

}  // namespace pondra
