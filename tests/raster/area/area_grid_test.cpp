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

  ForEachCell(WithMargin(window), [&](GridCell cell) {
    const int32_t expected = window.Contains(cell.column, cell.row) ? 100 * cell.column + cell.row : 0;
    EXPECT_EQ(destination[cell], expected) << cell.column << "," << cell.row;
  });
}

}  // namespace
}  // namespace pondra
