#pragma once

#include <array>
#include <cstdint>

#include "raster/area/local_area_grid.h"

// Keeps the last local grids built, under all that their build reads, so that a grid built again from the very same
// inputs is copied back instead: a search for a label's room round its area, and the regeneration of a label inside
// it, build the grid of one area anew at every size and offset of the label.

namespace pondra {

class Eng;

/// Which build of the grid: that of `BuildAreaOutlineRaster`, or that of `BuildAreaLabelRaster` up to its centre,
/// before the room for the lesser areas within a special one is left and the built grids are noted.
enum class LocalGridBuild : uint8_t { Outline, Label };

/// What a build reads, as bits: which build, the area unless its outline is closed, its outline, holes and envelope,
/// the number of cells along a side and the diagonal of a cell of the map's raster.
struct LocalGridKey {
  std::array<uint64_t, 12> bits{};

  friend bool operator==(const LocalGridKey&, const LocalGridKey&) = default;
};

/// The key of a build of area `iftr`, once its envelope is `m_ftrWindow`.
LocalGridKey KeyOfLocalGrid(const Eng& eng, int iftr, LocalGridBuild build, AreaHoles holes);

/// Puts back all that a build under `key` wrote, and tells whether one was kept. The working extent and the raster
/// window are left those of the whole map, as the build leaves them.
bool RestoreKeptLocalGrid(Eng& eng, const LocalGridKey& key);

/// Keeps what the build that has just been made under `key` wrote.
void KeepLocalGrid(Eng& eng, const LocalGridKey& key);

/// Forgets every grid kept.
void ForgetKeptLocalGrids(Eng& eng);

}  // namespace pondra
