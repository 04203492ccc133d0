/*
 * Checks which cells the drawing of features writes and with what values, for line bands, point
 * symbols, areas and runs of cells. Most tests clear the raster, draw one shape and compare the
 * result with a picture, a count of cell values or a geometric test of each cell. Several compare
 * two ways to the same cells, such as a plain run against a shortened walk, or erasing against
 * drawing. Bands depend on the direction and the start of their segment, and this runs through
 * many of the expectations.
 */
#include "raster/features/feature_drawing.h"
#include "model/features/feature_tables.h"

#include "geometry/ring.h"
#include "geometry/segment.h"
#include "model/features/area/area_queries.h"
#include "model/features/label_outline.h"
#include "model/features/point_symbol_outline.h"
#include "raster/features/area_fill.h"
#include "raster/features/line_drawing.h"
#include "raster/features/raster_fixture.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FeatureDrawing : public RasterFixture {
 protected:
  void DrawAlone(int iftr) {
    raster.Clear();
    RasteriseFeatureGeometry(eng, Add, iftr);
  }

  /// Within the cells, exactly those for which `expected` holds have the value 1.
  template <class Test>
  void ExpectFilledWhere(const CellRect& cells, Test expected) {
    // The value must be exactly 1, so a cell written twice fails too. A failed assertion leaves
    // only this helper, and the calling test goes on.
    for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
      for (int32_t row = cells.firstRow; row <= cells.lastRow; ++row) {
        ASSERT_EQ(raster.Cell(column, row), expected(column, row) ? 1 : 0) << column << ", " << row;
      }
    }
  }

  // Draws straight from a segment, so that the test controls its start, its direction and its
  // exact width.
  void DrawBand(const Segment& segment, double width) {
    raster.Clear();
    WriteSegmentBand(eng, segment, width, {1});
  }

  static constexpr double c_hairline = 0.01;
};

TEST_F(FeatureDrawing, BandsOverlapAtAVertexAndIgnoreARepeatedOne) {
  DrawAlone(Line({{1.5, 1.5}, {4.5, 1.5}, {4.5, 1.5}, {4.5, 4.5}}, 2));
  // The strings run from the highest row down to the lowest. The two bands share four cells at the
  // corner, which hold 2; a band drawn for the repeated vertex would raise cells there further.
  EXPECT_THAT(Picture({1, 1, 7, 6}), ElementsAre(".......",  //
                                                 "...111.",  //
                                                 "...111.",  //
                                                 ".11221.",  //
                                                 ".11221.",  //
                                                 ".1111.."));
}

TEST_F(FeatureDrawing, ASteepBandIsAsThickAsItsWidthInEitherDirection) {
  for (const Points& line : {Points{{1.5, 2.5}, {3.5, 4.5}}, Points{{3.5, 4.5}, {1.5, 2.5}}}) {
    DrawAlone(Line(line, 0.8));  // It reaches 0.57 up and down.
    EXPECT_THAT(Picture({2, 2, 4, 6}), ElementsAre("..1", ".11", "111", "11.", "1..")) << line[0].x;
    // Nine cells in all are the nine in the picture, so nothing was written outside it.
    EXPECT_EQ(CellCounts(), (Counts{{1, 9}}));
  }
}

TEST_F(FeatureDrawing, AFlatBandLiesOneRowLowerWhenItFalls) {
  // At the middle of column 1 the line is at 1.4, which is in row 2. The rising band writes row 2
  // there and the falling one row 1, so the two directions of a segment are not interchangeable.
  DrawAlone(Line({{0.5, 1.4}, {8.5, 3.4}}, c_hairline));
  EXPECT_THAT(Picture({1, 1, 9, 4}), ElementsAre(".......11", "...1111..", "111......", "........."));
  DrawAlone(Line({{8.5, 3.4}, {0.5, 1.4}}, c_hairline));
  EXPECT_THAT(Picture({1, 1, 9, 4}), ElementsAre(".........", ".......11", "...1111..", "111......"));
}

TEST_F(FeatureDrawing, AnAlmostLevelBandKeepsTheRowInWhichItStarts) {
  // The slope is 0.005. Across the window the line climbs from about 12 to 13.5, yet the band
  // stays in row 11, where its start at 10.5 lies.
  DrawAlone(Line({{-300, 10.5}, {300, 13.5}}, c_hairline));
  ExpectFilledWhere({1, 9, 300, 15}, [](int32_t, int32_t row) { return row == 11; });
}

// Walked from its start at column -10, the edge enters row 20 at column -2 and is counted down there through column 1,
// where it lies at 19.99994: already in row 21 by the raster's transform, but short of the border at 20 that the
// countdown reckons with. A walk begun at column 1 would write row 21 there.
TEST_F(FeatureDrawing, AFlatBandFromBeyondTheWindowHasTheRowsOfTheWalkFromItsStart) {
  DrawBand({{-10.9229, 16.4694}, {6.5065, 21.8564}}, 0.0);
  ExpectFilledWhere({1, 15, 9, 25}, [](int32_t column, int32_t row) {
    if (column > 7) return false;
    return row == (column == 1 ? 20 : column <= 4 ? 21 : 22);
  });
  // The same segment with x and y exchanged is steep and is walked by rows, so the columns must
  // follow the same pattern.
  DrawBand({{16.4694, -10.9229}, {21.8564, 6.5065}}, 0.0);
  ExpectFilledWhere({15, 1, 25, 9}, [](int32_t column, int32_t row) {
    if (row > 7) return false;
    return column == (row == 1 ? 20 : row <= 4 ? 21 : 22);
  });
}

TEST_F(FeatureDrawing, ABandWalkedInTheWindowOnlyHasTheCellsOfTheWalkThroughEveryLine) {
  const struct {
    Point2D start;
    Point2D end;
    double width;
  } cases[] = {
      {{-10.9229, 16.4694}, {6.5065, 21.8564}, 0.0},    // rises into the window
      {{-10.9229, 16.4694}, {6.5065, 21.8564}, 1.7},    // both edges of a band
      {{310.9229, 16.4694}, {293.4935, 21.8564}, 0.0},  // rises, walked towards the left
      {{-10.9229, 21.8564}, {6.5065, 16.4694}, 0.6},    // falls into the window
      {{52.7, -40.3}, {71.9, 120.8}, 2.3},              // steep, walked by rows
      {{-300.2, 380.1}, {120.7, 405.3}, 0.0},           // leaves the window across its top
      {{-100000.3, -9000.2}, {200.4, 150.9}, 0.4},      // a long way to the window
      {{-1000000.0, 10.3}, {150.0, 10.305}, 0.0},       // nearly level
  };
  for (const auto& test : cases) {
    std::vector<std::vector<std::string>> pictures;
    for (const bool plain : {false, true}) {
      // The plain run walks the band from its start, and the other takes up the walk at the
      // window; both must arrive at the same cells.
      eng.runState().m_plain = plain;
      DrawBand({test.start, test.end}, test.width);
      pictures.push_back(Picture({1, 1, 300, 400}));
    }
    EXPECT_EQ(pictures[0], pictures[1]) << test.start.x << ", " << test.start.y;
    // Two empty pictures would agree as well, so each case has to reach the map.
    EXPECT_THAT(CellCounts(), testing::Not(IsEmpty())) << test.start.x << ", " << test.start.y;
  }
}

TEST_F(FeatureDrawing, ShapesFarLargerThanTheMapCostOnlyItsCells) {
  // Coordinates of 1e12 do not fit an int32_t, which ends near 2.1e9, so the shape has to be cut
  // to the window before cell numbers are made of it. What remains is one row of 300 cells.
  DrawAlone(Line({{-1e12, 10.5}, {1e12, 10.5}}, c_hairline));
  EXPECT_EQ(CellCounts(), (Counts{{1, 300}}));
  // The area's outline, of weight 5, lies far off the map, so each cell holds the interior weight
  // of 1.
  for (const int iftr : {Symbol(PointShape::Circle, 1e13, 0), Area(Ring({-1e12, -1e12, 1e12, 1e12}), 5, 1)}) {
    DrawAlone(iftr);
    EXPECT_EQ(CellCounts(), (Counts{{1, 300 * 400}})) << iftr;
  }
}

TEST_F(FeatureDrawing, ASymbolFollowsItsOutlineAtTheMiddleOfEachColumn) {
  using enum PointShape;
  for (const PointShape shape :
       {Rectangle, Diamond, Star, Cross, SecondCross, LeftLeaningParallelogram, RightLeaningParallelogram,
        TriangleLowerLeft, TriangleLowerRight, TriangleUpperRight, TriangleUpperLeft}) {
    SCOPED_TRACE(static_cast<int>(shape));
    DrawAlone(Symbol(shape, 23.9, 14.3));
    const LabelOutline outline = PointSymbolOutline(shape, 23.9, 14.3, {50, 50});
    const Path ring = Path::FromPointVector({outline.vertices.data(), static_cast<size_t>(outline.count)});
    // The range is wider than the symbol, so cells written outside the outline are found too.
    ExpectFilledWhere({25, 35, 75, 65}, [&](int32_t column, int32_t row) {
      const Point2D bottom{column - 0.5, row - 1.0};
      // A cell counts when the outline's inside meets the vertical unit segment through its
      // middle: either the lower end is inside, or the ring crosses the segment on its way up.
      return PointInCoordRing(bottom, ring) || ring.CrossesSegment(bottom, bottom + Point2D{0, 1});
    });
  }
}

TEST_F(FeatureDrawing, CirclesAndPointingTrianglesFollowTheirOwnSlopes) {
  const struct {
    PointShape shape;
    std::vector<std::string> picture;
  } cases[] = {
      {PointShape::Circle,
       {"........", "..1111..", ".111111.", ".111111.", ".111111.", ".111111.", "..1111..", "........"}},
      {PointShape::TriangleUp,
       {"........", "...11...", "...11...", "..1111..", "..1111..", ".111111.", "........", "........"}},
      {PointShape::TriangleDown,
       {"........", "........", ".111111.", "..1111..", "..1111..", "...11...", "...11...", "........"}},
      {PointShape::TriangleLeft,
       {".....1..", "....11..", "..1111..", "111111..", "111111..", "..1111..", "....11..", ".....1.."}},
      {PointShape::TriangleRight,
       {"..1.....", "..11....", "..1111..", "..111111", "..111111", "..1111..", "..11....", "..1....."}},
  };
  for (const auto& test : cases) {
    DrawAlone(Symbol(test.shape, 5.8, 5.8));
    EXPECT_EQ(Picture({47, 47, 54, 54}), test.picture) << static_cast<int>(test.shape);
  }
}

TEST_F(FeatureDrawing, APointWithoutASymbolWritesNothing) {
  const int point = Symbol(PointShape::None, 10, 10);
  for (const bool placedLikeArea : {false, true}) {
    eng.featureStore().m_pointsWithoutSymbol = placedLikeArea;
    DrawAlone(point);
    EXPECT_THAT(CellCounts(), IsEmpty());
  }
}

TEST_F(FeatureDrawing, AnAreaHasItsOutlineWeightOnTheBoundaryAndItsInteriorWeightWithin) {
  const int area = Area(Ring({1.5, 1.5, 5.5, 4.5}), 1, 7);
  DrawAlone(area);
  // The corners hold 2 because two sides of the outline overlap there, and the interior weight is
  // not added on the boundary.
  EXPECT_THAT(Picture({1, 1, 7, 6}), ElementsAre(".......", ".21112.", ".17771.", ".17771.", ".21112.", "......."));

  SetProcessNumber(eng, ProcessNumber::None);
  DrawAlone(area);
  // Without a process number the six interior cells get 1 instead of 7 and join the ten single
  // cells of the outline, which makes 16.
  EXPECT_EQ(CellCounts(), (Counts{{1, 16}, {2, 4}}));
}

TEST_F(FeatureDrawing, BothFillsKeepToAConcaveAreaThatLeavesTheMapAndOutOfItsHole) {
  const Points ring = {{-20.3, -9.1}, {-4.2, 70.6}, {61.7, 52.2}, {22.4, 37.9}, {66.1, 8.3}, {-20.3, -9.1}};
  const int area = Area(ring, 0, 1);
  Polyline& hole = FeatureObject(eng, area).holes().emplace_back();
  for (const Point2D corner : Points{{6.2, 12.1}, {19.3, 15.7}, {9.6, 29.2}, {6.2, 12.1}}) hole.Append(corner);
  const auto isInside = [&](int32_t column, int32_t row) {
    return IsPointInAreaFeature(eng, area, RasterCellCentre(eng, column, row));
  };
  // Measures the distance to the outer ring only, so the edge of the hole is given no tolerance.
  const auto isNearOutline = [&](int32_t column, int32_t row) {
    for (size_t vertex = 1; vertex < ring.size(); ++vertex) {
      if (PointSegmentDistance(RasterCellCentre(eng, column, row), ring[vertex - 1], ring[vertex]) < 0.75) return true;
    }
    return false;
  };

  DrawAlone(area);
  ExpectFilledWhere({1, 1, 80, 80}, [&](int32_t column, int32_t row) {
    // An inside cell near the outer ring may be filled or empty, since the expectation then
    // follows the raster; a cell outside must be empty in either case.
    return isInside(column, row) && (!isNearOutline(column, row) || raster.Cell(column, row) != 0);
  });

  // With the bit set the other fill is used, and it has to match the test of the cell centres
  // everywhere, without the tolerance.
  SetFeatureRasterBit(eng, area, true);
  DrawAlone(area);
  ExpectFilledWhere({1, 1, 80, 80}, isInside);
}

TEST_F(FeatureDrawing, TheSharedBoundaryIsExactlyWhatTheNeighbourDrewThere) {
  const Point2D left{10.5, 20.4};
  const Point2D right{90.5, 31.4};
  // The two areas run along the shared side in opposite directions, and the rows of a band depend
  // on its direction. Taking the boundary away for this area must therefore follow the neighbour's
  // direction, or single cells would be left over.
  const int below = Area({left, right, {50, 2}, left}, 1, 0);
  DrawAlone(Area({left, {10.5, 90}, {90.5, 90}, right, left}, 1, 0));
  RasteriseSharedAreaBoundary(eng, below, -1);
  // The range stops short of the neighbour's other sides, at 10.5, 90.5 and the top at 90, which
  // stay drawn.
  ExpectFilledWhere({13, 1, 88, 80}, [](int32_t, int32_t) { return false; });
}

TEST_F(FeatureDrawing, ARestrictedBrushWritesOnlyInTheFootprint) {
  FeatureRaster& state = eng.featureRaster();
  // Marked runs write and also add their cells to the footprint; restricted runs then write only
  // in those cells. Column 4 was not marked, so the third run changes nothing.
  AddCellRun(eng, {1, WriterKind::Marked}, {LineKind::Row, 3, {-5, 3}});
  AddCellRun(eng, {1, WriterKind::Marked}, {LineKind::Column, 5, {2, 4}});
  AddCellRun(eng, {2, WriterKind::Restricted}, {LineKind::Column, 4, {1, 900}});
  EXPECT_FALSE(state.wroteInFootprint);

  AddCellRun(eng, {2, WriterKind::Restricted}, {LineKind::Row, 3, {3, 900}});
  RasteriseAreaInterior(eng, Area(Ring({0.5, 0.5, 20, 3.5}), 0, 1), AreaFill::Usual, {4, WriterKind::Restricted});
  EXPECT_TRUE(state.wroteInFootprint);
  // Cell (3, 3) collects 1 + 2 + 4 = 7 and cell (2, 3) 1 + 4 = 5. Cell (1, 3) keeps 1, since it is
  // not in the area's interior.
  EXPECT_THAT(Picture({1, 1, 6, 4}), ElementsAre("....1.", "157.7.", "....5.", "......"));

  // The footprint is kept apart from the raster, so both must be cleared.
  state.footprint.Clear();
  raster.Clear();
  AddCellRun(eng, {1, WriterKind::Marked}, {LineKind::Row, 3, {1, 1}});
  AddCellRun(eng, {1, WriterKind::Marked}, {LineKind::Row, 3, {6, 6}});
  AddCellRun(eng, {2, WriterKind::Restricted}, {LineKind::Row, 3, {1, 9}});
  // The unmarked cells between two marked ones in a row stay empty, so the footprint of a row is
  // not merely its first and last column.
  EXPECT_THAT(Picture({1, 3, 6, 3}), ElementsAre("3....3"));
}

TEST_F(FeatureDrawing, ATurnedSymbolIsWrittenCellByCellAndLeavesNoRecord) {
  const int cross = Symbol(PointShape::Cross, -13.2, -13.2);  // Negative sizes turn it by half a circle.
  RasteriseFeature(eng, cross, Add);
  EXPECT_THAT(Picture({42, 45, 59, 45}), ElementsAre(".......1111......."));
  EXPECT_THAT(Picture({42, 50, 59, 50}), ElementsAre("..11111111111111.."));
  // A record is asked for here, but for a turned symbol none is made, and the owner stays 0.
  DerasteriseFeature(eng, Erase, cross, EraseRecord::Keep);
  EXPECT_THAT(CellCounts(), IsEmpty());
  EXPECT_EQ(eng.featureRaster().erased.owner, 0);
}

}  // namespace
}  // namespace pondra
