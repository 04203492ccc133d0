/*
 * Tries an area's label on a plain grid of anchors and scores what passes. The caller clears the
 * old positions, then `ReevaluateOnAreaGrid` runs a generator and, if positions result, a scorer.
 * Within the generator, `AreaGridScope` has to be open while positions are laid out, since the
 * area tests and scores read the local grid and the search box that the last layout left. Answers
 * are shared between anchors through the spread shape, so a shape met again is neither tested nor
 * scored twice.
 */
#include "positions/area/outside/area_grid_anchors.h"

#include <algorithm>

#include "engine/records/corner_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_store.h"
#include "engine/store/position_forms.h"
#include "layout/label_geometry.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "model/labels/raw_label.h"
#include "positions/area/area_search.h"
#include "positions/filter/feature_contact.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/position_cost.h"
#include "raster/cost/score_state.h"
#include "support/scoped_restore.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

// All positions of the grid have the same place in the scheme of ids.
constexpr double c_gridPsnId = 9.0;
constexpr int c_gridZoneId = 3;

/// Where the area is this small beside the label, its edges are sampled so many times as finely.
struct SampleBand {
  double ratio;
  int32_t factor;
};
constexpr SampleBand c_sampleBands[] = {{0.1, 10}, {0.25, 4}, {0.5, 2}};

int32_t SampleFactor(double ratio) {
  // The first band that fits wins, so the table must rise by ratio. A ratio of 0.2 misses 0.1 and
  // takes factor 4, and 0.7 misses all and takes 1. With 0.5 listed first, a ratio of 0.05 would
  // get only 2.
  for (const SampleBand& band : c_sampleBands) {
    if (ratio <= band.ratio) return band.factor;
  }
  return 1;
}

/// How far anchor `index` of `count`, from 1, stands from the first over `length`, worked as a share of the whole
/// length each time and not as a multiple of one spacing, which rounds otherwise. A single anchor stands at the start.
double AnchorOffset(int index, double length, int count) {
  return count > 1 ? (index - 1) * length / (count - 1) : 0.0;
}

}  // namespace

AreaGridAnchors::AreaGridAnchors(Eng& eng, int ilab, int iftr, double growth, AnchorRatio ratio)
    : m_columns(eng.quality().iqlt_arv_1), m_rows(eng.quality().iqlt_arv_2) {
  const double buffer = eng.currentLabel().g_labelBuffer;
  const double halfWidth = 0.5 * LabelDim(eng, ilab, DimX::TextWidth) + buffer;
  const double halfHeight = 0.5 * GetLabelDimY1(eng, ilab) + buffer;
  const Envelope& area = FeatureEnvelope(eng, iftr);
  m_extent = GrowEnvelope(area, growth * halfWidth, growth * halfHeight);

  const Envelope& measured = ratio == AnchorRatio::OfAreaExtent ? area : m_extent;
  // The full extent is divided by half the label, buffer included. Text 80 wide with buffer 10 has
  // a half width of 50; an area 30 wide gives 0.6, and if its height gives 0.5, that smaller ratio
  // selects factor 2.
  const double smaller = std::min(EnvelopeWidth(measured) / halfWidth, EnvelopeHeight(measured) / halfHeight);
  eng.filterScratch().g_edgeSamples = eng.quality().iqlt_nev * SampleFactor(smaller);
}

void AreaGridAnchors::ForEach(const std::function<void(Point2D)>& visit) const {
  const double width = EnvelopeWidth(m_extent);
  const double height = EnvelopeHeight(m_extent);
  for (int column = 1; column <= m_columns; ++column) {
    const double x = m_extent.xmin + AnchorOffset(column, width, m_columns);
    // Rows go down from `ymax`: three rows over a height of 100 below 200 stand at 200, 150 and
    // 100.
    for (int row = 1; row <= m_rows; ++row) visit({x, m_extent.ymax - AnchorOffset(row, height, m_rows)});
  }
}

std::vector<AreaGridForm> AreaGridForms(const Eng& eng, int ilab, int justification) {
  const RawLabel& label = LabelObject(eng, ilab);
  const SplitSeparatorTest split = label.TestSplitSeparator();
  std::vector<AreaGridForm> forms;
  // An optional split gives flags 1 and 0, a forced one gives 1 alone, and a label without a split
  // point that forces none gives 0 alone.
  for (int splitFlag = split.hasSplit ? 1 : 0; splitFlag >= (split.forced ? 1 : 0); --splitFlag) {
    AreaGridForm form{.ids = {.zoneId = c_gridZoneId, .psnId = c_gridPsnId}, .splitFlag = splitFlag};
    if (splitFlag == 1 && label.stacked) {
      form.ids.splId = c_splitInHalves;
      form.ids.justification = justification;
    }
    forms.push_back(form);
  }
  return forms;
}

AreaGridScope::AreaGridScope(Eng& eng, int ilab, int iftr)
    : m_shapeCache(eng, ilab), m_window(eng, iftr), m_keptMeasures(eng, ilab), m_spreadShapes(eng, ilab) {
  // The scope sets the search mode but does not put it back; `ReevaluateOnAreaGrid` switches it
  // off after the generator and the scorer have run.
  eng.localAreaGrid().g_areaGenMode = c_areaSearchOverrunning;
}

void LayOutGridPosition(Eng& eng, int ilab, int ipos) {
  BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos, c_plainFootprint, WorkTableSlotOfPosition(eng, ilab, ipos));
}

bool PassesMapLevel(const Eng& eng, ReevaluationLevel level) {
  const Envelope& box = eng.corners().g_searchBox;
  if (level == ReevaluationLevel::MeetsMap) return !EnvelopesDisjoint(eng.mapExtent(), box);
  return EnvelopeContainsEnvelope(eng.mapExtent(), box);
}

bool PassesAreaGridLevel(Eng& eng, int iftr, ReevaluationLevel level, AreaContact contact) {
  if (level == ReevaluationLevel::Untested) return true;
  // `Overlapping` needs the test to be true and `Clear` needs it to be false. It reads the local
  // grid, so it has to come before the switch to the whole map.
  if (TestLabelOverlapsArea(eng, iftr) != (contact == AreaContact::Overlapping)) return false;
  // Within the grid the working extent is the area's envelope. Without this switch, the level
  // would be tested against the area instead of the map.
  const WholeMapScope wholeMap(eng, iftr);
  return PassesMapLevel(eng, level);
}

std::optional<int32_t> LayOutAndScoreGridPosition(Eng& eng, int ilab, int iftr, int ipos, ReevaluationLevel level,
                                                  AreaContact contact) {
  LayOutGridPosition(eng, ilab, ipos);
  SpreadShape* const shape = LastSpreadShape(eng);
  ScoreState& state = eng.scoreState();
  // `passes` stays empty until a shape is tested for the first time. After that a failed shape
  // returns at once, and a passed one puts its score and blocked state back, as if it had just
  // been scored.
  if (shape && shape->passes.has_value()) {
    if (!*shape->passes) return std::nullopt;
    state.g_rasterScore = shape->rasterScore;
    state.g_rasterBlocked = shape->rasterBlocked;
    return state.g_rasterScore;
  }

  const bool passes = PassesAreaGridLevel(eng, iftr, level, contact);
  const std::optional<int32_t> score =
      passes ? std::optional(RasterScorePositionByShape(eng, ilab, ipos)) : std::nullopt;
  if (shape) {
    // For a shape that fails, the two values stored below are merely what the state held before.
    // They are never read, because the failure returns first.
    shape->passes = passes;
    shape->rasterScore = state.g_rasterScore;
    shape->rasterBlocked = state.g_rasterBlocked;
  }
  return score;
}

void ReevaluateOnAreaGrid(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded, AreaGridGenerator generate,
                          AreaGridScorer score) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  {
    // The cost tables must last through the scorer, so the block closes only after it. The mode,
    // the slots and the grid are released after the tables are restored.
    const ScopedRestore costs(grid.m_areaGenTable);
    generate(eng, ilab, LabelFeatureIndex(eng, ilab), level);
    RecordLabelHasPositions(eng, ilab, recorded);
    if (LabelObject(eng, ilab).HasPositions()) score(eng, ilab);
  }
  grid.g_areaGenMode = c_areaSearchOff;
  eng.preparedAreas().ReleaseSlots();
  grid.g_areaRasterReady = false;
}

}  // namespace pondra
