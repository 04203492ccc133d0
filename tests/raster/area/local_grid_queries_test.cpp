/*
 * Checks the questions asked of a finished local grid: how far a rectangle can grow, whether boxes
 * and points lie in the area, where the deepest or marked cells are, and how occupied cells gather
 * into rectangles. Some tests paint cells by hand, others build the slab and open a
 * LocalWindowScope so that map points fall on local cells. In grid.work 0 is outside and a low
 * value is deep inside.
 */
#include "raster/area/local_grid_queries.h"

#include "area_grid_fixture.h"
#include "engine/records/corner_state.h"
#include "engine/store/label_store.h"
#include "raster/area/cell_rectangles.h"
#include "raster/area/grid_snapshots.h"
#include "raster/area/marked_cells.h"

namespace pondra {
namespace {

using testing::ElementsAre;

class LocalGridQueries : public AreaGridFixture {
 protected:
  std::vector<GridCell> MarkedCells() const {
    std::vector<GridCell> cells;
    // The step along a row goes on to the rows below when the row is used up, so this one loop
    // visits the whole window.
    for (auto cell = FindTopmostMarkedCell(eng); cell; cell = NextMarkedCellInRow(eng, *cell)) cells.push_back(*cell);
    return cells;
  }
};

TEST_F(LocalGridQueries, TheFilledRectangleGrowsUpwardsFirst) {
  Paint(grid.work, {".11..", "11111", "11111", "..1.."});
  grid.seedCell = {2, 2};
  GrowFilledRectangle(eng);
  // Going up first gives columns 2 and 3 of rows 2 to 4, 6 of the 20 cells, hence 30 percent.
  // Going sideways first would have given two full rows of five.
  EXPECT_EQ(grid.growRect, (CellRect{2, 2, 3, 4}));
  EXPECT_DOUBLE_EQ(grid.growFillPercent, 30.0);

  grid.seedCell = {1, 1};
  GrowFilledRectangle(eng);
  EXPECT_TRUE(grid.growRect.Empty());
  EXPECT_EQ(grid.growFillPercent, 0.0);
}

TEST_F(LocalGridQueries, BoxesAreInsidePartlyInsideOrOutside) {
  const int iftr = AddArea(Ring({0, 0, 100, 45}));
  AddHole(iftr, {62, 12, 88, 38});
  BuildAreaLabelRaster(eng, iftr);
  GrowFilledRectangle(eng);
  const LocalWindowScope localWindow(eng, iftr);

  using enum GridCoverage;
  // The hole empties columns 7 to 9 of rows 2 to 4, and a box reaches one cell to each side of its
  // point's cell. Around x = 75 it therefore lies wholly in the hole, while at x = 5 it sticks out
  // of the window and is only partly inside. The huge coordinates must not upset the conversion to
  // cells.
  const std::pair<Point2D, GridCoverage> cases[] = {{{25, 25}, Inside}, {{55, 25}, Partial},  {{75, 25}, Outside},
                                                    {{5, 25}, Partial}, {{-25, 25}, Outside}, {{1e30, -1e30}, Outside}};
  for (const auto& [point, coverage] : cases) {
    EXPECT_EQ(ClassifyBoxInAreaGrid(eng, point, 1, 1), coverage) << point.x;
    EXPECT_EQ(BoxMeetsAreaInGrid(eng, RasterCellOf(eng, point), 1, 1), coverage != Outside) << point.x;
  }
  EXPECT_EQ(PointInAreaGrid(eng, {5, 25}), Inside);
  EXPECT_EQ(PointInAreaGrid(eng, {65, 25}), Outside);
  EXPECT_EQ(PointInAreaGrid(eng, {5, 2500}), Outside);
}

TEST_F(LocalGridQueries, FindsTheDeepestRunNearestToTheStart) {
  Paint(grid.work, {"3", "1", "1", "2", "3", "1", "3", ".", "3"});
  const CellRange run = SetCellRunAround(eng, {1, 6});
  EXPECT_EQ(run, (CellRange{3, 9}));
  // Rows count from the bottom, so the lowest cost, 1, is in rows 4, 7 and 8. From row 6 the run
  // at 7 is nearer, from row 5 the one at 4.
  EXPECT_EQ(FindPeakRunInGridLine(eng, {1, 6}, run, {0, 10}), (CellRange{7, 8}));
  EXPECT_EQ(FindPeakRunInGridLine(eng, {1, 5}, run, {0, 10}), (CellRange{4, 4}));
  // The limits restrict where the peak is sought, not how far its run extends: row 6 costs 2, and
  // rows 7 and 8 join it as they cost no more.
  EXPECT_EQ(FindPeakRunInGridLine(eng, {1, 6}, run, {5, 6}), (CellRange{6, 8}));
  // A start outside the run gives a reversed, and so empty, range.
  EXPECT_EQ(FindPeakRunInGridLine(eng, {1, 2}, run, {0, 10}), (CellRange{3, 1}));
}

TEST_F(LocalGridQueries, TheLeastConnectedCellIsTheFirstWithTheLowestNeighbours) {
  BuildSlab();
  // Columns 4 to 7 of the middle row tie, with a 1 on either side; column 3 has a 2 on its left.
  EXPECT_EQ(FindLeastConnectedCell(eng), (GridCell{4, 3}));
  Paint(grid.work, {"1"});
  EXPECT_EQ(FindLeastConnectedCell(eng), std::nullopt);
}

TEST_F(LocalGridQueries, MarkedCellsAreWalkedFromTheTopLeft) {
  Paint(grid.layers, {".1.1", "....", "1..."});
  EXPECT_THAT(MarkedCells(), ElementsAre(GridCell{2, 3}, GridCell{4, 3}, GridCell{1, 1}));
  EXPECT_EQ(NextMarkedCellBelowRow(eng, {2, 3}), (GridCell{1, 1}));
  EXPECT_EQ(NextMarkedCellBelowRow(eng, {1, 1}), std::nullopt);
}

TEST_F(LocalGridQueries, TheSampleKeepsClearOfTheEdgeAndRepeats) {
  BuildSlab(Label(u"Lake", areaClass));
  LabelDim(eng, 1, DimX::TextWidth) = 42;
  LabelDim(eng, 1, DimY::TextHeight) = 12;
  eng.quality().iqlt_bcs = 40;

  EXPECT_DOUBLE_EQ(SampleBoundaryCells(eng, 1, 2, EdgeTrim::ByLabelSize), 0.1);
  EXPECT_EQ(PictureOf(grid.layers), (Picture{"..........", "..222222..", "..333333..", "..222222..", ".........."}));

  // A quarter of the samples. Only the seed cell is near enough to itself for a second chance.
  ReloadBuiltAreaGrids(eng);
  SampleBoundaryCells(eng, 1, 1, EdgeTrim::None);
  const std::vector<GridCell> sample = MarkedCells();
  EXPECT_THAT(sample.size(), testing::AnyOf(10, 11));
  ReloadBuiltAreaGrids(eng);
  SampleBoundaryCells(eng, 1, 1, EdgeTrim::None);
  EXPECT_EQ(MarkedCells(), sample);
}

TEST_F(LocalGridQueries, BoundaryColumnsCountTheCellsBeyondTheWindowAsOutsideTheArea) {
  const LocalWindowScope localWindow(eng, BuildSlab());
  const auto accepts = [&](const Envelope& box, Point2D point) {
    // The box reaches the classifier through this shared state, so it must be set before the call.
    eng.corners().g_searchBox = box;
    return ClassifyPointByBoundaryColumns(eng, point, WorldToRasterRow(eng, box.ymin));
  };
  EXPECT_TRUE(accepts({-9000, -9000, -8000, 30}, {-8500, 0}));
  EXPECT_TRUE(accepts({8000, 0, 9000, 9000}, {8000, 0}));
  EXPECT_FALSE(accepts({12, 22, 48, 28}, {40, 25})) << "only the third layer under the right end";
  EXPECT_FALSE(accepts({12, 12, 48, 18}, {45, 15})) << "only the point's own cell";
  // The same box let down below the area: under each end the outer ring and the margin below it.
  EXPECT_TRUE(accepts({12, -3, 48, 8}, {45, 5})) << "hanging out below";
  EXPECT_TRUE(accepts({12, -300, 48, 8}, {45, 5})) << "hanging far out below";
  EXPECT_FALSE(accepts({12, 60, 48, 70}, {45, 65})) << "wholly above";

  EXPECT_TRUE(accepts({12, 22, 88, 28}, {60, 25}));
  // The queries do not leave the window as it was: its first column has moved from 1 to 9, the
  // column of the last box's right end at x = 88.
  EXPECT_EQ(grid.window.firstColumn, 9);
}

TEST_F(LocalGridQueries, OccupiedCellsAreCoveredByRectangles) {
  Paint(grid.work, {"11..1", "11.11"});
  EXPECT_THAT(CollectOccupiedCellRects(grid.work, grid.window),
              ElementsAre(CellRect{1, 1, 2, 2}, CellRect{4, 1, 5, 2}));
  EXPECT_EQ(SnapPointToOccupiedCell(grid.work, {3, 1, 5, 2}, {4, 2}), (GridCell{4, 1}));
  EXPECT_EQ(SnapPointToOccupiedCell(grid.work, {3, 1, 5, 2}, {5, 2}), (GridCell{5, 2}));

  const CellRect block{1, 1, 2, 2};
  const CellRect diagonal{3, 3, 4, 4};
  const CellRect apart{6, 1, 7, 2};
  EXPECT_THAT(MergeNearbyCellRects({block, diagonal, apart}), ElementsAre(block, diagonal, apart));
  // Sharing a side merges two rectangles, touching at a corner does not. Once a pair has merged,
  // the separate rectangle is no longer in the result.
  EXPECT_THAT(MergeNearbyCellRects({block, {3, 1, 3, 2}, apart}), ElementsAre(CellRect{1, 1, 3, 2}));
  // The order does not follow the number of cells: a strip of nine ranks below a block of four.
  EXPECT_TRUE(CellRectAreaLess({1, 1, 9, 1}, block));
}

}  // namespace
}  // namespace pondra
