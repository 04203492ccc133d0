#pragma once

#include <cstdint>

#include "geometry/point.h"

namespace pondra {

class Eng;

/// How much of something lies on the cells of the area in the local grid.
enum class GridCoverage : int8_t { Outside = 0, Partial = 1, Inside = 2 };

/// `Inside` when the cell of `point` lies in the window and belongs to the area, else `Outside`.
GridCoverage PointInAreaGrid(const Eng& eng, Point2D point);

/// The distance from a cell of the raster window to `g_areaCentre`, in whole cell diagonals. The cell may lie outside
/// the window.
int32_t CentreRingOfCell(const Eng& eng, int32_t column, int32_t row);

/// How much of the box of cells that reaches so many `columns` and `rows` to either side of the point's cell belongs to
/// the area. A box that leaves the window is `Partial` at best.
GridCoverage ClassifyBoxInAreaGrid(const Eng& eng, Point2D point, int32_t columns, int32_t rows);

}  // namespace pondra
