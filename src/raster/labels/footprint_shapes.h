#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// Lays a label out at a position and adds `weight`, which is negative to erase, to the label raster under its text or
/// its box, and ten times as much under its leader. The search box is left round the label, round the margin rectangle
/// of a turned box that is one quadrilateral or, when there is a leader, round the last segment of that.
void RasteriseFootprint(Eng& eng, int ilab, int ipos, int variant, int32_t weight);

/// Whether writing the footprint leaves another search box than the layout does.
bool FootprintMovesSearchBox(Eng& eng, int ilab, int ipos);

}  // namespace pondra
