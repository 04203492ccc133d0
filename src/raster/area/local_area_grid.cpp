#include "raster/area/local_area_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/records/current_label_state.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "raster/area/area_centre.h"
#include "raster/area/area_drawing.h"
#include "raster/area/boundary_peeling.h"
#include "raster/area/contained_areas.h"
#include "raster/area/grid_snapshots.h"
#include "raster/area/kept_local_grids.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

/// How many cells a side of the grid has. A label beside its area takes `start` less `fall` for each percent of the
/// area that one character measures, within the limits; any other takes the most.
struct CellCountRule {
  int32_t fewest;
  int32_t most;
  double start;
  double fall;
};
constexpr CellCountRule c_ordinaryCellCount{25, 50, 55.0, 0.25};
constexpr CellCountRule c_specialAreaCellCount{50, 100, 110.0, 0.5};

/// A thin area takes at least one in so many of the cells across it.
constexpr double c_thinAreaShare = 4.0;

/// By how much a cell outside the area costs more than one on its outline.
constexpr int32_t c_outsidePenalty = 50;

double CharacterPercentOfArea(const Eng& eng) {
  const CurrentLabelBlock& font = eng.currentLabel().block;
  const Envelope& area = eng.featureStore().m_ftrWindow;
  return std::hypot(100.0 * font.widthUnit / EnvelopeWidth(area), 100.0 * font.textHeight / EnvelopeHeight(area));
}

void PeelAllLayers(LocalAreaGrid& grid) {
  for (int32_t layer = 1; TraceAreaBoundaryCells(grid) > 0; ++layer) PeelBoundaryLayer(grid, layer);
}

/// Turns layer numbers into costs: 1 for the innermost cells, and the most for those on the outline.
void InvertLayerDepths(LocalAreaGrid& grid) {
  const int32_t innermost = GridWindowMaximum(grid.work, grid.window);
  ForEachCell(grid.window, [&](GridCell cell) {
    if (grid.work[cell] > 0) grid.work[cell] = innermost + 1 - grid.work[cell];
  });
}

}  // namespace

void ResetAreaSearchTable(Eng& eng) {
  eng.localAreaGrid().m_rootCache.clear();
  eng.localAreaGrid().m_seededRandoms.clear();
  ForgetKeptLocalGrids(eng);
}

int32_t LocalRasterCellCount(const Eng& eng) {
  if (eng.quality().lqlt_lrc) return eng.quality().iqlt_lrc;
  const CellCountRule& rule = eng.runState().m_anyKind6Feature ? c_specialAreaCellCount : c_ordinaryCellCount;
  // The modes up to overrunning are for labels inside their area.
  if (eng.localAreaGrid().g_areaGenMode <= c_areaSearchOverrunning) return rule.most;
  return std::clamp(RoundHalfAway(rule.start - CharacterPercentOfArea(eng) * rule.fall), rule.fewest, rule.most);
}

void SetupLocalRasterWindow(Eng& eng) {
  const Envelope& area = eng.featureStore().m_ftrWindow;
  const int32_t count = LocalRasterCellCount(eng);
  const double squareSide = std::max(EnvelopeWidth(area), EnvelopeHeight(area)) / count;
  const auto cellSizeFor = [&](double side) {
    const double size = std::min(c_thinAreaShare * side / count, squareSide);
    return size > 0.0 ? size : 1.0;
  };

  LocalAreaGrid& grid = eng.localAreaGrid();
  grid.window = {1, 1, count, count};
  grid.origin = LowerLeft(area);
  grid.cellWidth = cellSizeFor(EnvelopeWidth(area));
  grid.cellHeight = cellSizeFor(EnvelopeHeight(area));
  grid.cellRatio = VectorLength(grid.cellWidth, grid.cellHeight) / eng.rasterWindow().cellDiagonal;
}

void StartEmptyLocalGrid(Eng& eng, int iftr) {
  SetupMapExtent(eng, iftr);
  SetupLocalRasterWindow(eng);
  LocalAreaGrid& grid = eng.localAreaGrid();
  FillGridWindow(grid.work, WithMargin(grid.window), 0);
  FillGridWindow(grid.layers, WithMargin(grid.window), 0);
}

void RasteriseAreaIntoLocalGrid(Eng& eng, int iftr, AreaHoles holes) {
  StartEmptyLocalGrid(eng, iftr);
  DrawAreaInLocalGrid(eng, iftr, holes);

  LocalAreaGrid& grid = eng.localAreaGrid();
  if (const std::optional<CellRect> taken = BoundsOfPositiveCells(grid.work, grid.window)) {
    grid.window = CellRect::Of(taken->Columns(), {1, taken->lastRow});
  }
  StartPeeling(grid, IsPlainRun(eng));
}

void BuildAreaOutlineRaster(Eng& eng, int iftr, AreaHoles holes) {
  SetupMapExtent(eng, iftr);
  const LocalGridKey key = KeyOfLocalGrid(eng, iftr, LocalGridBuild::Outline, holes);
  if (RestoreKeptLocalGrid(eng, key)) return;
  RasteriseAreaIntoLocalGrid(eng, iftr, holes);
  TraceAreaBoundaryCells(eng.localAreaGrid());
  FindAreaCentreCell(eng, iftr);
  KeepLocalGrid(eng, key);
}

void BuildAreaLabelRaster(Eng& eng, int iftr, double turn) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  SetupMapExtent(eng, iftr);
  const LocalGridKey key = KeyOfLocalGrid(eng, iftr, LocalGridBuild::Label, AreaHoles::Cut);
  if (!RestoreKeptLocalGrid(eng, key)) {
    RasteriseAreaIntoLocalGrid(eng, iftr, AreaHoles::Cut);
    PeelAllLayers(grid);
    CopyGridWindow(grid.work, grid.layers, grid.window);
    InvertLayerDepths(grid);
    FindAreaCentreCell(eng, iftr);
    KeepLocalGrid(eng, key);
  }
  // The room left for the lesser areas follows from those areas as they lie now, and is never kept.
  if (IsSpecialArea(eng, iftr)) MergeLowerPriorityAreas(eng, iftr, turn);

  grid.m_areaGenTable[c_overrunningCosts].outsideValue = GridWindowMaximum(grid.work, grid.window) + c_outsidePenalty;
  KeepBuiltAreaGrids(eng);
}

}  // namespace pondra
