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

}  // namespace pondra
