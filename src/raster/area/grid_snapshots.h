#pragma once

namespace pondra {

class Eng;

/// The copies of the local grid: `First` of the area as it lies, `Second` of the area as it was turned.
enum class AreaGridSnapshot { First, Second };

/// Keeps the local grid's window, its work, layer and distance grids, its centre and the costs of search mode 2.
void SaveAreaGridSnapshot(Eng& eng, AreaGridSnapshot snapshot);

/// Replaces only the layers of a snapshot by the present ones.
void SaveLayersToSnapshot(Eng& eng, AreaGridSnapshot snapshot);

/// Lays the local grid over area `iftr` and fills it from a snapshot. Sets `m_ftrWindow`; the working extent and the
/// raster window stay as they are.
void RestoreAreaGridSnapshot(Eng& eng, int iftr, AreaGridSnapshot snapshot);

/// Notes the work grid and the layers as those that every generation starts from.
void KeepBuiltAreaGrids(Eng& eng);

/// Puts those two back, and so undoes the thinning of the marked cells.
void ReloadBuiltAreaGrids(Eng& eng);

}  // namespace pondra
