#pragma once

#include <optional>

#include "raster/area/area_grid.h"

// The cells at which an area's label is tried: those that are not 0 in the layers of the local grid.

namespace pondra {

class Eng;

/// Whether the label must keep inside its area, so that the cells too near the edge for its centre can be dropped.
enum class EdgeTrim : bool { ByLabelSize, None };

/// The percentage of a label that may lie outside its area and still count as inside: 0.1 for an ordinary area, else 0.
double AreaFitMarginPercent(const Eng& eng, int ilab);

/// Thins the marked cells to a random sample, which is the same for the same grid and label, and denser around the seed
/// cell. Its size falls with `numVariants`, the forms in which the label is tried at each cell. Returns
/// `AreaFitMarginPercent`. The work record must be the label's.
double SampleBoundaryCells(Eng& eng, int ilab, int numVariants, EdgeTrim trim);

// A walk over them takes the rows from the top, and each row from the left.

std::optional<GridCell> FindTopmostMarkedCell(const Eng& eng);

/// The next one of the walk, in the same row or a lower one.
std::optional<GridCell> NextMarkedCellInRow(const Eng& eng, GridCell cell);

/// The next one in a lower row.
std::optional<GridCell> NextMarkedCellBelowRow(const Eng& eng, GridCell cell);

}  // namespace pondra
