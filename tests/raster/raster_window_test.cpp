/*
 * Exercises the mapping between map coordinates and raster cells, whose numbers start at 1, for a
 * full window and a local one. The fixture's single engine holds the origin, the raster and the
 * window in force, so selecting or restoring a window changes what later conversions return.
 */
#include "raster/raster_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/run/map_extent.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/features/feature_raster_state.h"

namespace pondra {
namespace {

class RasterWindowTest : public testing::Test {
 protected:
  RasterWindowTest() {
    MoveOrigin({10, 20});
    eng.featureRaster().m_featureRaster.Allocate(30, 40);
    SetFullRasterWindow(eng);
  }

  void MoveOrigin(Point2D origin) {
    eng.mapExtent().xmin = origin.x;
    eng.mapExtent().ymin = origin.y;
  }

  Eng eng;
};

TEST_F(RasterWindowTest, APointOnAnEdgeBelongsToTheCellThatBeginsThere) {
  // A point just short of the next edge counts as on it: 10.99995 goes to column 2, while 10.999
  // stays in 1. NaN gives 0, and huge values stop at the limits of int32_t.
  const std::pair<double, int32_t> cases[] = {{10.0, 1}, {10.999, 1}, {10.99995, 2},      {11.0, 2},          {9.5, 0},
                                              {8.5, -1}, {NAN, 0},    {1e300, INT32_MAX}, {-1e300, INT32_MIN}};
  for (const auto& [x, column] : cases) EXPECT_EQ(WorldToRasterCol(eng, x), column) << x;
  EXPECT_EQ(WorldToRasterRow(eng, 22.0), 3);
  EXPECT_EQ(RasterCellCentre(eng, 1, 40), (Point2D{10.5, 59.5}));
}

TEST_F(RasterWindowTest, TheLocalWindowHasItsOwnCellsUntilTheFullOneIsRestored) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  grid.window = {1, 1, 5, 6};
  grid.cellWidth = 3.0;
  grid.cellHeight = 4.0;
  MoveOrigin({15, 25});
  SelectLocalRasterWindow(eng);
  // With cells 3 wide and 4 high, x = 21 lies (21 - 15) / 3 = 2 widths in, hence column 3, and y =
  // 32 lies 1.75 heights in, hence row 2.
  EXPECT_EQ(WorldToRasterRect(eng, {15, 25, 21, 32}), (CellRect{1, 1, 3, 2}));
  EXPECT_EQ(RasterCellCentre(eng, 2, 2), (Point2D{19.5, 31}));
  EXPECT_EQ(eng.rasterWindow().cellDiagonal, 5.0);
  EXPECT_TRUE(IsCellInRasterWindow(eng, 5, 6));
  EXPECT_FALSE(IsCellInRasterWindow(eng, 6, 6));

  MoveOrigin({10, 20});
  // Spoils the extent, which the restoration must set again to the 30 by 40 of the raster.
  eng.mapExtent().width = eng.mapExtent().height = 1.0;
  RestoreFullRasterWindow(eng);
  EXPECT_EQ(eng.rasterWindow().bounds, (CellRect{1, 1, 30, 40}));
  EXPECT_EQ(WorldToRasterRect(eng, {15, 25, 21, 32}), (CellRect{6, 6, 12, 13}));
  EXPECT_EQ(eng.mapExtent().width, 30.0);
  EXPECT_EQ(eng.mapExtent().height, 40.0);
}

}  // namespace
}  // namespace pondra
