#pragma once

#include "geometry/point.h"

namespace pondra {

class Eng;

/// Empties `m_rootCache`.
void ResetAreaSearchTable(Eng& eng);

/// A point deep inside area `iftr`. It is computed once and kept in the feature.
Point2D AreaInteriorPointCached(Eng& eng, int iftr);

/// The copies of the local grid: `First` of the area as it lies, `Second` of the area as it was turned.
enum class AreaGridSnapshot { First, Second };

/// Builds the local grid of area `iftr` as it lies now: its layers from the outline inwards, its centre and its costs.
void BuildAreaLabelRaster(Eng& eng, int iftr);

/// Keeps the local grid's window with its work, boundary and distance grids.
void SaveAreaGridSnapshot(Eng& eng, AreaGridSnapshot snapshot);

/// Makes the envelope of area `iftr` the working extent, and a snapshot its local grid.
void RestoreAreaGridSnapshot(Eng& eng, int iftr, AreaGridSnapshot snapshot);

}  // namespace pondra
