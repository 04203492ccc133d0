#pragma once

#include <array>
#include <cstdint>

#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"

// Keeps the local grids built more than once, under all that their build reads, so that a grid built again from the
// very same inputs is copied back instead: a search for a label's room round its area, and the regeneration of a label
// inside it, build the grid of one area anew at every size and offset of the label.

namespace pondra {

class Eng;

/// Which build of the grid: that of `BuildAreaOutlineRaster`, or that of `BuildAreaLabelRaster` up to its centre,
/// before the room for the lesser areas within a special one is left and the built grids are noted.
enum class LocalGridBuild : uint8_t { Outline, Label };

/// What a build reads besides the rings, which a grid kept under the key is compared by in full: which build, the
/// area unless its outline is closed, the sizes of its rings, its envelope, the number of cells along a side and the
/// diagonal of a cell of the map's raster.
struct LocalGridKey {
  LocalGridKeyBits bits{};
  int iftr = 0;  ///< The area whose rings are read.

  friend bool operator==(const LocalGridKey&, const LocalGridKey&) = default;
};

/// The key of a build of area `iftr`, once its envelope is `m_ftrWindow`.
LocalGridKey KeyOfLocalGrid(const Eng& eng, int iftr, LocalGridBuild build, AreaHoles holes);

/// Puts back all that a build under `key` wrote, and tells whether one was kept. The working extent and the raster
/// window are left those of the whole map, as the build leaves them.
bool RestoreKeptLocalGrid(Eng& eng, const LocalGridKey& key);

/// Keeps what the build that has just been made under `key` wrote, once a build has been asked for under that key
/// before: an area built once costs no copy.
void KeepLocalGrid(Eng& eng, const LocalGridKey& key);

/// Forgets every grid kept.
void ForgetKeptLocalGrids(Eng& eng);

}  // namespace pondra
