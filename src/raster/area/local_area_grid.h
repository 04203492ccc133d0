#pragma once

#include <cstdint>

// Builds `eng.localAreaGrid()`, the small raster of one area on which its label's positions are sought and scored.

namespace pondra {

class Eng;

/// Empties `m_rootCache` and `m_seededRandoms`.
void ResetAreaSearchTable(Eng& eng);

/// The number of cells along a side of the grid, 100 at most. Unless the quality level fixes it, search mode 3 takes
/// the fewer the larger the current label's font is against `m_ftrWindow`.
int32_t LocalRasterCellCount(const Eng& eng);

/// Lays that many columns and rows over `m_ftrWindow`. The cells are square, unless the area is so long and thin that
/// it would take less than a quarter of them across.
void SetupLocalRasterWindow(Eng& eng);

/// Makes the envelope of area `iftr` the `m_ftrWindow`, lays the grid over it, and clears the work grid and the layers.
void StartEmptyLocalGrid(Eng& eng, int iftr);

enum class AreaHoles : bool { Ignored, Cut };

/// Makes the work grid 1 on area `iftr` and 0 elsewhere, clears the layers, and shrinks the window to the area's cells
/// if it has any. Sets `m_ftrWindow`; the working extent and the raster window stay as they are.
void RasteriseAreaIntoLocalGrid(Eng& eng, int iftr, AreaHoles holes);

// The next two leave the working extent and the raster window those of the whole map.

/// The grid for a label that stands beside area `iftr`: `RasteriseAreaIntoLocalGrid`, one `TraceAreaBoundaryCells` and
/// `FindAreaCentreCell`.
void BuildAreaOutlineRaster(Eng& eng, int iftr, AreaHoles holes);

/// The grid for a label inside area `iftr` as it lies now: its layers from the outline inwards, its centre and the cost
/// of leaving it. A special area also leaves room for the lesser areas within it, for which it needs the `turn`, in
/// degrees, that it has been given about `m_rotationPivot`.
void BuildAreaLabelRaster(Eng& eng, int iftr, double turn = 0.0);

}  // namespace pondra
