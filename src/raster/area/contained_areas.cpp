/*
 * Lowers or raises the costs in a special area's work grid around the areas that it contains. The
 * old costs move to the layers, which frees the work grid for drawing the contained areas, turned
 * by the same angle. Rings of falling cost are then laid around them, and a last pass combines the
 * rings with the old costs cell by cell. The layers must therefore stay untouched between the copy
 * and that pass.
 */
#include "raster/area/contained_areas.h"

#include <algorithm>
#include <vector>

#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_rotation.h"
#include "engine/store/features/feature_store.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "raster/area/area_drawing.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/area/local_grid_queries.h"
#include "support/scoped_restore.h"

namespace pondra {
namespace {

/// What the work grid holds for the cells of a contained area, until the grids are merged.
constexpr int32_t c_takenCell = -1;

std::vector<int> LowerPriorityAreasIn(const Eng& eng, int iftr) {
  const int32_t priority = iprm_rb_ftr_plt_pri(eng, iftr);
  std::vector<int> contained;
  for (int other = 1; other <= FeatureCount(eng); ++other) {
    // The strict comparison of priorities leaves out areas of equal priority, and with them `iftr`
    // itself.
    if (FeaturePackedIdsContain(eng, iftr, other) && FeatureObject(eng, other).type() == FeatureType::Area &&
        !IsFeaturePurged(eng, other) && iprm_rb_ftr_plt_pri(eng, other) < priority) {
      contained.push_back(other);
    }
  }
  return contained;
}

void DrawTurnedArea(Eng& eng, int iftr, double turn) {
  // Saving a geometry releases the prepared areas, but that of the containing area stays good.
  const ScopedRestore preparedFtrs(eng.preparedAreas().m_preparedAreaFtrs);
  const ScopedRestore currentSlot(eng.preparedAreas().m_areaRotated);
  // Declared after the two restores, this scope ends before them, so the prepared areas are put
  // back last, after the geometry has been dealt with.
  const ScopedGeometry unturned(FeatureObject(eng, iftr));
  RotateFeatureAboutPivot(eng, iftr, turn);
  DrawAreaInLocalGrid(eng, iftr, AreaHoles::Cut);
}

/// Surrounds the areas in the work grid with rings of falling cost, as if each had the containing area's outline.
void FillGapsBetweenAreas(Eng& eng) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  const std::optional<CellRect> drawn = BoundsOfPositiveCells(grid.work, grid.window);
  if (!drawn) return;

  // The layers hold the old work grid by now, so this is the highest cost that the containing area
  // had, or `c_areaCell` if that is more.
  const int32_t outlineCost = std::max(GridWindowMaximum(grid.layers, grid.window), c_areaCell);
  ReplaceGridValues(
      grid.work, *drawn, [](int32_t value) { return value > 0; }, outlineCost);
  CellRect reached = *drawn;
  // An outline cost of 4 gives rings of 3, 2 and 1. Each pass writes a level other than the one it
  // looks for, so a ring grows by one cell a pass, and widening `reached` by one cell is enough.
  for (int32_t level = outlineCost; level > 1; --level) {
    reached = WithMargin(reached).ClippedTo(grid.window);
    ForEachCell(reached, [&](GridCell cell) {
      if (grid.work[cell] == 0 && NeighbourhoodHasLevel(eng, cell, level)) grid.work[cell] = level - 1;
    });
  }
  // This has to wait for the rings, which start from the outline cost. Ring cells are all lower,
  // so the test finds only cells of the drawn areas.
  ReplaceGridValues(
      grid.work, *drawn, [&](int32_t value) { return value == outlineCost; }, c_takenCell);
}

}  // namespace

void MergeLowerPriorityAreas(Eng& eng, int iftr, double turn) {
  const std::vector<int> contained = LowerPriorityAreasIn(eng, iftr);
  if (contained.empty()) return;

  LocalAreaGrid& grid = eng.localAreaGrid();
  grid.m_areaGenTable[c_insideCosts].distanceWeight = 0;
  grid.m_areaGenTable[c_overrunningCosts].distanceWeight = 0;
  CopyGridWindow(grid.layers, grid.work, grid.window);
  FillGridWindow(grid.work, grid.window, 0);
  for (const int other : contained) DrawTurnedArea(eng, other, turn);
  FillGapsBetweenAreas(eng);

  ForEachCell(grid.window, [&](GridCell cell) {
    // A cell with an old cost of 2 in a ring of 3 gets 3, and one with 5 in a ring of 1 keeps 5. A
    // cell whose old value was 0 stays 0 even within a ring.
    const bool isFree = grid.work[cell] != c_takenCell && grid.layers[cell] != 0;
    grid.work[cell] = isFree ? std::max(grid.work[cell], grid.layers[cell]) : 0;
  });
}

}  // namespace pondra
