/*
 * Checks two grid helpers on plain AreaGrids, without an engine: copying a window must leave the
 * cells around it alone, and the bounds of positive cells must ignore negative cells and cells
 * beyond the window.
 */
#include "raster/area/area_grid.h"

#include <gtest/gtest.h>

namespace pondra {
namespace {

TEST(AreaGrid, ACopiedWindowTakesItsOwnCellsAndNoneAround) {
  AreaGrid source;
  ForEachCell(CellRect{0, 0, 10, 10}, [&](GridCell cell) { source[cell] = 100 * cell.column + cell.row; });
  AreaGrid destination;
  const CellRect window{2, 3, 4, 7};
  CopyGridWindow(destination, source, window);

  // The margin is compared too: a copy that ran over would leave, say, 103 at cell (1, 3) instead
  // of 0.
  ForEachCell(WithMargin(window), [&](GridCell cell) {
    const int32_t expected = window.Contains(cell.column, cell.row) ? 100 * cell.column + cell.row : 0;
    EXPECT_EQ(destination[cell], expected) << cell.column << "," << cell.row;
  });
}

TEST(AreaGrid, PositiveCellsAreBoundedByTheirLowestAndHighestInAnyColumn) {
  AreaGrid grid;
  const CellRect window{1, 1, 8, 8};
  EXPECT_FALSE(BoundsOfPositiveCells(grid, window));

  grid.Cell(3, 5) = 1;
  grid.Cell(4, 2) = 7;
  grid.Cell(4, 6) = 2;
  grid.Cell(6, 7) = -3;  // not positive
  grid.Cell(9, 9) = 4;   // outside the window
  EXPECT_EQ(BoundsOfPositiveCells(grid, window), (CellRect{3, 2, 4, 6}));

  grid.Cell(8, 8) = 1;
  grid.Cell(1, 1) = 1;
  EXPECT_EQ(BoundsOfPositiveCells(grid, window), window);
}

}  // namespace
}  // namespace pondra
