#pragma once

#include "geometry/point.h"
#include "raster/area/area_grid.h"

// Traces a line through the middle of an area, from a cell in the window of its local grid. Each way of tracing leaves
// the line in its working slot, and answers whether a label can be fitted to it.

namespace pondra {

class Eng;
class Polyline;

inline constexpr int c_centreLineSlot = 2;

/// The level line between the centres of the two end cells of the area's run through `cell`. A run of one cell fails.
[[nodiscard]] bool AreaRasterColumnSpan(Eng& eng, GridCell cell);

/// The line that follows the label's graticule through `cell`, from the area's eastern edge to its western. Fails where
/// the graticule stands upright.
[[nodiscard]] bool TraceAreaCentreLine(Eng& eng, int ilab, GridCell cell);

/// The line along the deepest cells of each column, from left to right, as far as the area stays a fifth as thick as it
/// is high. Its ends keep equally far from the outline, and by the current label's text height at least.
[[nodiscard]] bool TraceAreaCentreLineByRows(Eng& eng, int iftr, GridCell cell);

enum class TrimmedEnd { Start, Finish };

/// Cuts an end off the line where it first leaves a circle. At least the end vertex goes, and at least two points
/// stay. A line of fewer than four points is left as it is.
void TrimPathEndAtCircle(Polyline& line, TrimmedEnd end, Point2D centre, double radius);

}  // namespace pondra
