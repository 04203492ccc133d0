/*
 * Exercises the local raster of an area from the choice of its cell count to the finished grids:
 * rings are rasterised into grid.work, peeled into grid.layers, and turned into costs and a
 * centre. The tests work on the engine's one LocalAreaGrid, so a build overwrites the one before,
 * and some tests wipe or replace it on purpose to see whether a saved copy brings it back.
 * Pictures have the top row first, so of five rows index 2 is row 3 and index 3 is row 2.
 */
#include "raster/area/local_area_grid.h"
#include "model/features/feature_tables.h"

#include <cmath>

#include "area_grid_fixture.h"
#include "engine/records/current_label_state.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_rotation.h"
#include "model/features/area/prepared_areas.h"
#include "raster/area/area_centre.h"
#include "raster/area/boundary_peeling.h"
#include "raster/area/grid_snapshots.h"
#include "raster/area/interior_point.h"
#include "raster/area/kept_local_grids.h"
#include "raster/area/turned_area.h"
#include "support/point_matchers.h"

namespace pondra {
namespace {

class LocalAreaGridTest : public AreaGridFixture {
 protected:
  // Runs the peel alone, without a feature. The layers are emptied first, since those of an
  // earlier call would show in the picture. Each round traces the present boundary and takes it
  // away under the next layer number, until a trace finds no cell left.
  Picture Peeled(const Picture& area, bool plain = false) {
    Paint(grid.work, area);
    grid.layers = {};
    StartPeeling(grid, plain);
    for (int32_t layer = 1; TraceAreaBoundaryCells(grid) > 0; ++layer) PeelBoundaryLayer(grid, layer);
    return PictureOf(grid.layers);
  }
};

TEST_F(LocalAreaGridTest, CellCountFollowsSearchModeFontAndSpecialAreas) {
  // Switches off the fixture's fixed ten cells, so that the count follows from the other inputs.
  // Mode 2 gives 50 whatever the font; mode 3 gives 45 here, but no more than 50 for the huge area
  // and no less than 25 for the tiny one. A special area doubles the result, so a side of 0 gives
  // 2 * 25 = 50.
  eng.quality().lqlt_lrc = false;
  eng.currentLabel().block = {.widthUnit = 24, .textHeight = 32};
  const struct {
    int32_t mode;
    bool special;
    double areaSide;
    int32_t count;
  } cases[] = {{2, false, 100, 50}, {2, true, 100, 100}, {3, false, 100, 45}, {3, true, 100, 90},
               {3, false, 1e4, 50}, {3, false, 10, 25},  {3, true, 0, 50}};
  for (const auto& [mode, special, areaSide, count] : cases) {
    grid.g_areaGenMode = mode;
    eng.runState().m_anyKind6Feature = special;
    eng.featureStore().m_ftrWindow = {0, 0, areaSide, areaSide};
    EXPECT_EQ(LocalRasterCellCount(eng), count) << mode << " " << special << " " << areaSide;
  }
}

TEST_F(LocalAreaGridTest, ARectangleGetsLayersCostsAndACentre) {
  BuildSlab();
  EXPECT_EQ(PictureOf(grid.layers), (Picture{"1111111111", "1222222221", "1233333321", "1222222221", "1111111111"}));
  // Costs run against the layers: with three layers a cell costs 4 minus its layer, so the rim has
  // 3 and the core 1.
  EXPECT_EQ(PictureOf(grid.work), (Picture{"3333333333", "3222222223", "3211111123", "3222222223", "3333333333"}));
  // The core is columns 3 to 8 of row 3, which spans x from 20 to 80 and y from 20 to 30. Its
  // middle x of 50 is the border between columns 5 and 6, and the seed cell takes column 6.
  EXPECT_THAT(grid.g_areaCentre, IsAt(Point2D{50, 25}));
  EXPECT_EQ(grid.seedCell, (GridCell{6, 3}));
  EXPECT_EQ(grid.m_areaGenTable[c_overrunningCosts].outsideValue, 53);
  EXPECT_EQ(eng.rasterWindow().bounds, (CellRect{1, 1, 300, 400}));
}

TEST_F(LocalAreaGridTest, HolesAreCutOnlyWhenAsked) {
  const int iftr = AddArea(Ring({0, 0, 100, 45}));
  AddHole(iftr, {22, 12, 68, 38});
  RasteriseAreaIntoLocalGrid(eng, iftr, AreaHoles::Cut);
  // The hole's edges fall inside cells, yet whole cells go: those whose centres it contains, x 25
  // to 65 and y 15 to 35, which are columns 3 to 7 of rows 2 to 4.
  EXPECT_EQ(PictureOf(grid.work), (Picture{"1111111111", "11.....111", "11.....111", "11.....111", "1111111111"}));
  RasteriseAreaIntoLocalGrid(eng, iftr, AreaHoles::Ignored);
  EXPECT_EQ(PictureOf(grid.work), Picture(5, "1111111111"));
}

TEST_F(LocalAreaGridTest, AThinAreaHasFlatCellsAndStaysInTheGrid) {
  // At the centre of their column, the short slanting ends of both rings would be hundreds of rows away.
  const int iftr = AddArea({{0, 0}, {0.02, 0.01}, {100, 0.01}, {100, 0}, {0, 0}});
  // The ring's left end rises by 0.5 per unit, so carried on to x = 5 it would be at 2.5, or 625
  // rows of 0.004. The hole is far narrower than a column, but lies wholly in column 6 and row 2
  // and still empties that cell.
  FeatureObject(eng, iftr).holes().emplace_back().MutablePoints() = {
      {50.01, 0.005}, {50.012, 0.006}, {50.014, 0.005}, {50.01, 0.005}};
  RasteriseAreaIntoLocalGrid(eng, iftr, AreaHoles::Cut);
  EXPECT_DOUBLE_EQ(grid.cellWidth, 10.0);
  EXPECT_DOUBLE_EQ(grid.cellHeight, 0.004);
  EXPECT_EQ(PictureOf(grid.work), (Picture{"1111111111", "11111.1111", "1111111111"}));
}

// In the waisted area, the middle cell next to the waist outlasts the first layer because the
// waist cell beside it is still filled at that time. It goes with the second layer, when the two
// halves no longer touch and both must be found by the trace.
TEST_F(LocalAreaGridTest, PeelingReachesEveryPartOfAnAreaThatFallsApart) {
  // The plain peel looks at every column of a row, the other only at those that the trace reached.
  for (const bool plain : {false, true}) {
    EXPECT_EQ(Peeled({"1", "1", "1"}, plain), Picture(3, "1"));
    EXPECT_EQ(Peeled({"111.111", "111.111", "111.111"}, plain), (Picture{"111.111", "121.121", "111.111"}));
    // Every row is one run, but the first layer takes the waist away.
    EXPECT_EQ(Peeled({"11111", "11111", "11111", "..1..", "11111", "11111", "11111"}, plain),
              (Picture{"11111", "12221", "11211", "..1..", "11211", "12221", "11111"}));
  }
}

TEST_F(LocalAreaGridTest, APeelOfTheTracedColumnsAloneLeavesThePlainLayers) {
  // Rows whose runs the trace reaches only in part: a hole, a notch from above and a ring round an island.
  const Picture areas[] = {
      {"1111111", "1111111", "11...11", "11...11", "1111111", "1111111"},
      {"11...11", "11...11", "1111111", "1111111", "1111111"},
      {"111111111", "1.......1", "1.11111.1", "1.11111.1", "1.......1", "111111111"},
      {"11111111", "11111111", "111..111", "1111.111", "11111111", "111111.."},
  };
  for (const Picture& area : areas) EXPECT_EQ(Peeled(area, false), Peeled(area, true));
}

TEST_F(LocalAreaGridTest, DistancesFromTheCentreAreThoseOfPlainGeometry) {
  eng.quality().iqlt_lrc = 50;
  for (const double height : {83.0, 9.0}) {
    BuildAreaLabelRaster(eng, AddArea({{0, 0}, {17, height}, {100, 1}, {0, 0}}));
    const double diagonal = std::hypot(grid.cellWidth, grid.cellHeight);
    ForEachCell(grid.window, [&](GridCell cell) {
      const double exact = PointDistance(grid.CentreOf(cell), grid.g_areaCentre) / diagonal;
      // Distances are counted in cell diagonals. The grid may be off by a whole one close to the
      // centre, but by no more than 0.7 from two diagonals outwards.
      EXPECT_NEAR(grid.centreDistance[cell], exact, exact < 2.0 ? 1.0 : 0.7);
    });
  }
  // The root is that of half the number, rounded to nearest: 4 gives 1.41 and so 1, 5 gives 1.58
  // and so 2, and 10082 gives exactly 71. Negative input gives 0.
  for (const auto& [number, root] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {4, 1}, {5, 2}, {10082, 71}}) {
    EXPECT_EQ(RoundedRootOfHalf(grid, number), root) << number;
  }
}

TEST_F(LocalAreaGridTest, TheInteriorPointLiesInTheThickestPartOfTheSavedGeometry) {
  // A block of five by five cells with a long thin arm.
  const int iftr = AddArea({{0, 0}, {0, 45}, {45, 45}, {45, 5}, {100, 5}, {100, 0}, {0, 0}});
  Feature& area = FeatureObject(eng, iftr);
  const ScopedGeometry saved(area);
  // From here the feature has a square elsewhere while its own ring is held by the scope object.
  // The point must come from the held ring, as (25, 25), and the square's geometry, map extent,
  // raster window and centre must be found unchanged after the call.
  area.SetGeometry(Path::FromPointVector(Ring({200, 200, 250, 250}), Closure::Closed));
  BuildAreaOutlineRaster(eng, iftr, AreaHoles::Cut);
  PrepareAreaFeatureSlot(eng, iftr, 0);
  const LocalWindowScope localWindow(eng, iftr);

  EXPECT_THAT(AreaInteriorPointCached(eng, iftr), IsAt(Point2D{25, 25}));
  EXPECT_EQ(FeatureEnvelope(area).xmin, 200);
  EXPECT_EQ(eng.mapExtent().xmin, 200);
  EXPECT_EQ(eng.rasterWindow().bounds, grid.window);
  EXPECT_THAT(grid.g_areaCentre, IsAt(Point2D{225, 225}));
}

TEST_F(LocalAreaGridTest, AnAreaWithoutCellsHasTheCentreOfItsEnvelope) {
  const int iftr = AddArea(Ring({0, 0, 100, 45}));
  // The hole leaves a rim only 1 wide, too thin to hold a cell centre. With no cells to peel, the
  // centre falls back on the envelope's exact middle, 22.5, and not on a row centre such as 25.
  AddHole(iftr, {1, 1, 99, 44});
  EXPECT_THAT(AreaInteriorPointCached(eng, iftr), IsAt(Point2D{50, 22.5}));
  EXPECT_THAT(grid.g_areaCentre, IsAt(Point2D{50, 22.5}));
  EXPECT_EQ(grid.window, (CellRect{1, 1, 10, 10}));
}

TEST_F(LocalAreaGridTest, SnapshotsKeepTheAreaAsItLiesAndAsItWasTurned) {
  eng.quality().rqlt_ext = 5.0;
  const int iftr = AddArea(Ring({0, 0, 45, 100}));
  BuildAreaLabelRaster(eng, iftr);
  SaveAreaGridSnapshot(eng, AreaGridSnapshot::First);
  const Picture upright = PictureOf(grid.work);

  // The second round repeats the first from the restored state, so anything that a turn or its
  // undoing left behind would show. The upright area has five columns and ten rows, the turned one
  // ten columns and five rows.
  for (int round = 0; round < 2; ++round) {
    const ScopedGeometry unturned(FeatureObject(eng, iftr));
    const double angle = PrepareAreaLabelRaster(eng, iftr, false, 0.0);
    EXPECT_EQ(grid.window, (CellRect{1, 1, 10, 5}));
    EXPECT_EQ(PictureOf(grid.layers)[2], "1233333321");

    UndoAreaLabelRotation(eng, iftr, 0, angle, 1, 0);
    // Wiped so that only the reload can bring the upright costs back.
    FillGridWindow(grid.work, grid.window, 0);
    ReloadBuiltAreaGrids(eng);
    EXPECT_EQ(PictureOf(grid.work), upright);
    EXPECT_THAT(grid.g_areaCentre, IsAt(Point2D{25, 50}));
  }
}

TEST_F(LocalAreaGridTest, AGridBuiltAgainFromTheSameInputsIsTheSameAndAnyChangedInputBuildsItAfresh) {
  const int slab = BuildSlab();
  const Picture layers = PictureOf(grid.layers);
  const Picture costs = PictureOf(grid.work);
  // Another area in between leaves other cells, centre and window behind.
  BuildAreaLabelRaster(eng, AddArea(Ring({0, 0, 45, 100})));
  BuildAreaLabelRaster(eng, slab);
  EXPECT_EQ(PictureOf(grid.layers), layers);
  EXPECT_EQ(PictureOf(grid.work), costs);
  EXPECT_THAT(grid.g_areaCentre, IsAt(Point2D{50, 25}));
  EXPECT_EQ(grid.m_areaGenTable[c_overrunningCosts].outsideValue, 53);
  // The reload must also work after a build that repeated earlier inputs, and not only after a
  // first one.
  FillGridWindow(grid.work, grid.window, 0);
  ReloadBuiltAreaGrids(eng);
  EXPECT_EQ(PictureOf(grid.work), costs);

  // The same envelope with a notch out of its top, as a fresh area draws it.
  const std::vector<Point2D> notched{{0, 0},   {0, 45},   {35, 45}, {35, 25}, {65, 25},
                                     {65, 45}, {100, 45}, {100, 0}, {0, 0}};
  BuildAreaLabelRaster(eng, AddArea(notched));
  const Picture notchedLayers = PictureOf(grid.layers);
  ASSERT_NE(notchedLayers, layers);
  FeatureObject(eng, slab).SetGeometry(Path::FromPointVector(notched, Closure::Closed));
  BuildAreaLabelRaster(eng, slab);
  EXPECT_EQ(PictureOf(grid.layers), notchedLayers);

  // As many points and the same envelope as the notched ring, with the notch moved along: only the rings tell them
  // apart.
  const std::vector<Point2D> moved{{0, 0},   {0, 45},   {15, 45}, {15, 25}, {45, 25},
                                   {45, 45}, {100, 45}, {100, 0}, {0, 0}};
  FeatureObject(eng, slab).SetGeometry(Path::FromPointVector(moved, Closure::Closed));
  BuildAreaLabelRaster(eng, slab);
  const Picture movedLayers = PictureOf(grid.layers);
  ASSERT_NE(movedLayers, notchedLayers);
  // With the kept grids gone this build has to start from the ring, and it must agree with the
  // layers found while they were there.
  ForgetKeptLocalGrids(eng);
  BuildAreaLabelRaster(eng, slab);
  EXPECT_EQ(PictureOf(grid.layers), movedLayers);

  eng.quality().iqlt_lrc = 5;
  BuildAreaLabelRaster(eng, slab);
  // Five cells across 100 are 20 wide, and a height of 45 then takes three rows.
  EXPECT_EQ(grid.window, (CellRect{1, 1, 5, 3}));

  eng.quality().iqlt_lrc = 10;
  // The cells round a hole that is cut are on the outline too.
  AddHole(slab, {22, 12, 38, 18});
  BuildAreaOutlineRaster(eng, slab, AreaHoles::Cut);
  // In an outline raster 2 marks a cell on the outline and 1 a cell within. This is row 2, where
  // the hole empties columns 3 and 4 and so turns their neighbours 2 and 5 into outline.
  EXPECT_EQ(PictureOf(grid.work)[3], "22..211112");
  BuildAreaOutlineRaster(eng, slab, AreaHoles::Ignored);
  EXPECT_EQ(PictureOf(grid.work)[3], "2111111112");
}

TEST_F(LocalAreaGridTest, ASpecialAreaLeavesRoomForTheLesserAreasInIt) {
  const int parcel = AddArea(Ring({0, 0, 100, 45}));
  SetFeatureKind(eng, parcel, PlacementKind::SpecialArea);
  FeatureObject(eng, parcel).symbol()->SetPlotPriority(5);
  // Only the building of lower priority than the parcel's 5 is left room for. It empties column 4
  // of row 3, and the costs beside it rise from 1 to 2; the building of equal priority, in column
  // 8, changes nothing.
  for (const auto& [box, priority] : {std::pair{Envelope{32, 22, 38, 28}, 4}, {Envelope{72, 22, 78, 28}, 5}}) {
    const int building = AddArea(Ring(box));
    FeatureObject(eng, building).symbol()->SetPlotPriority(priority);
    SetFeatureMark(eng, building, parcel);
  }
  PrepareAreaFeatureSlot(eng, parcel, 1);

  BuildAreaLabelRaster(eng, parcel);
  EXPECT_EQ(PictureOf(grid.work), (Picture{"3333333333", "3222222223", "322.211123", "3222222223", "3333333333"}));
  EXPECT_EQ(grid.m_areaGenTable[c_insideCosts].distanceWeight, 0);

  // Half a turn about its middle leaves the parcel where it is, and takes the building to its other end.
  eng.featureStore().m_rotationPivot = {50, 22.5};
  BuildAreaLabelRaster(eng, parcel, 180.0);
  // The turn takes the box from x 32 to 38 over to x 62 to 68, hence the gap in column 7.
  EXPECT_EQ(PictureOf(grid.work)[2], "321112.223");
  // The building's own geometry has not been turned; only the raster sees it at the other end.
  EXPECT_EQ(FeatureEnvelope(eng, parcel + 1).xmin, 32);
  EXPECT_EQ(eng.preparedAreas().m_preparedAreaFtrs[eng.preparedAreas().m_areaRotated], parcel);
}

}  // namespace
}  // namespace pondra
