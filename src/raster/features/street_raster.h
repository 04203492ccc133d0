#pragma once

#include <optional>

#include "raster/features/cell_writers.h"
#include "raster/features/feature_raster.h"

namespace pondra {

class Eng;

/// Writes or erases street `iftr`, whose first label is `ilab` (0 for none), with its symbol's weight. The full modes
/// also take what joins or crosses the street within its footprint: the junction pieces of connected streets of the
/// same symbol and, for a label laid on its street, the features drawn over it. An add in full restores exactly what
/// the erase in full of the same street took out.
void RasteriseStreet(Eng& eng, int ilab, int iftr, FeatureRasterMode mode);

/// Limits a street's bands to the segments with an end within `reach` map units of one vertex of another feature.
struct VertexReach {
  int feature = 0;
  int vertex = 0;
  double reach = 0.0;
};

/// Writes the bands of the symbol's width along the segments of a street that have a length: plain bands, or with
/// regard to junctions rectangles with a disc at every bend and at every end that meets another line. A line feature
/// is instead added to or taken out of the raster as a whole, by the sign of the weight. A street of fewer than two
/// vertices writes nothing.
void RasteriseStreetSegments(Eng& eng, int iftr, CellBrush brush, const std::optional<VertexReach>& near = {});

}  // namespace pondra
