/*
 * Copies the local grid to and from two stores: the snapshots, which also carry the window,
 * centre, seed cell and one set of costs, and the built grids, which hold just the work grid and
 * the layers. Restoring a snapshot refreshes the built grids as well, so a later reload returns to
 * the restored state.
 */
#include "raster/area/grid_snapshots.h"

#include "engine/eng.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"

namespace pondra {
namespace {

SavedAreaGrid& SnapshotOf(Eng& eng, AreaGridSnapshot snapshot) {
  return eng.localAreaGrid().snapshots[static_cast<size_t>(snapshot)];
}

}  // namespace

void SaveAreaGridSnapshot(Eng& eng, AreaGridSnapshot snapshot) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  SavedAreaGrid& saved = SnapshotOf(eng, snapshot);
  saved.window = grid.window;
  CopyGridWindow(saved.work, grid.work, grid.window);
  SaveLayersToSnapshot(eng, snapshot);
  CopyGridWindow(saved.centreDistance, grid.centreDistance, grid.window);
  saved.centre = grid.g_areaCentre;
  saved.seedCell = grid.seedCell;
  saved.overrunningCosts = grid.m_areaGenTable[c_overrunningCosts];
}

void SaveLayersToSnapshot(Eng& eng, AreaGridSnapshot snapshot) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  // The snapshot's own window is not updated, so the present window should be the one it was saved
  // with.
  CopyGridWindow(SnapshotOf(eng, snapshot).layers, grid.layers, grid.window);
}

void RestoreAreaGridSnapshot(Eng& eng, int iftr, AreaGridSnapshot snapshot) {
  // This comes first because it clears the cells that the copies below fill.
  StartEmptyLocalGrid(eng, iftr);

  LocalAreaGrid& grid = eng.localAreaGrid();
  const SavedAreaGrid& saved = SnapshotOf(eng, snapshot);
  // The copies below go by `grid.window`, so it is set before them.
  grid.window = saved.window;
  CopyGridWindow(grid.work, saved.work, grid.window);
  CopyGridWindow(grid.layers, saved.layers, grid.window);
  CopyGridWindow(grid.centreDistance, saved.centreDistance, grid.window);
  grid.g_areaCentre = saved.centre;
  grid.seedCell = saved.seedCell;
  grid.m_areaGenTable[c_overrunningCosts] = saved.overrunningCosts;
  KeepBuiltAreaGrids(eng);
}

void KeepBuiltAreaGrids(Eng& eng) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  CopyGridWindow(grid.builtWork, grid.work, grid.window);
  CopyGridWindow(grid.builtLayers, grid.layers, grid.window);
}

void ReloadBuiltAreaGrids(Eng& eng) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  // The built grids carry no window of their own; the present one must still be that of the last
  // `KeepBuiltAreaGrids`.
  CopyGridWindow(grid.work, grid.builtWork, grid.window);
  CopyGridWindow(grid.layers, grid.builtLayers, grid.window);
}

}  // namespace pondra
