#pragma once

#include "geometry/point.h"
#include "positions/filter/filter_chain.h"

namespace pondra {

class Eng;

/// Whether the label in the corner arrays reaches into its area anywhere but at `point`, judged by `g_edgeSamples`
/// points of each edge. The area's local grid must be the raster window; an edge with an end outside it is passed over.
bool LabelEdgeCrossesAreaGrid(Eng& eng, int ilab, Point2D point);

/// The filter chain of an area's label.
void FilterAreaLabelPositions(Eng& eng, int ilab, FilterMode mode);

}  // namespace pondra
