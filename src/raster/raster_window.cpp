/*
 * Switches the raster window between the whole map raster and an area's local grid, and derives
 * the coordinate transform for it. Both ways go through `SetWindow`, which fills in bounds and
 * cell sizes before the scales and offsets are worked out from them. The corner is read from the
 * working extent, so that has to be right before a switch.
 */
#include "raster/raster_window.h"

#include "engine/run/map_extent.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/features/feature_raster_state.h"

namespace pondra {
namespace {

/// A little under half a cell, so that a point exactly on an edge is safely in the cell that begins there.
constexpr double c_edgeToCentre = 0.4999;

void SetWindow(Eng& eng, const CellRect& bounds, double cellWidth, double cellHeight) {
  RasterWindow& window = eng.rasterWindow();
  window.bounds = bounds;
  window.cellWidth = cellWidth;
  window.cellHeight = cellHeight;
  SetupRasterCellTransform(eng);
}

void SetUnitWindow(Eng& eng, const CellRect& bounds) {
  // The size follows from the inclusive bounds, 1 to 500 giving 500, while the corner stays as it
  // was.
  eng.mapExtent().width = bounds.lastColumn - bounds.firstColumn + 1;
  eng.mapExtent().height = bounds.lastRow - bounds.firstRow + 1;
  SetWindow(eng, bounds, 1.0, 1.0);
}

}  // namespace

void SetupRasterCellTransform(Eng& eng) {
  RasterWindow& window = eng.rasterWindow();
  const Point2D origin = LowerLeft(eng.mapExtent());
  window.cellDiagonal = VectorLength(window.cellWidth, window.cellHeight);
  window.columnScale = 1.0 / window.cellWidth;
  window.rowScale = 1.0 / window.cellHeight;
  // With the corner at 10, cells 2 wide and first column 1, the offset is 1 - 0.4999 - 5 =
  // -4.4999: x = 10 then scales to 0.5001, and the centre of that cell, x = 11, to 1.0001.
  window.columnOffset = window.bounds.firstColumn - c_edgeToCentre - origin.x * window.columnScale;
  window.rowOffset = window.bounds.firstRow - c_edgeToCentre - origin.y * window.rowScale;
  window.cellZeroX = origin.x - window.cellWidth * 0.5;
  window.cellZeroY = origin.y - window.cellHeight * 0.5;
}

void SetFullRasterWindow(Eng& eng) {
  const RasterGrid& raster = eng.featureRaster().m_featureRaster;
  SetUnitWindow(eng, {1, 1, raster.Columns(), raster.Rows()});
  SaveRasterWindowAsFull(eng);
}

void SelectLocalRasterWindow(Eng& eng) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  SetWindow(eng, grid.window, grid.cellWidth, grid.cellHeight);
}

void RestoreFullRasterWindow(Eng& eng) { SetUnitWindow(eng, eng.rasterWindow().fullBounds); }

void SaveRasterWindowAsFull(Eng& eng) { eng.rasterWindow().fullBounds = eng.rasterWindow().bounds; }

}  // namespace pondra
