#include "raster/features/street_raster.h"

#include <string>
#include <vector>

#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/label_parameters.h"
#include "features/connection/label_ranges.h"
#include "features/connection/street_map.h"
#include "raster/features/feature_drawing.h"
#include "raster/features/feature_raster_state.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using enum FeatureRasterMode;

/// Streets on a raster of one cell to the map unit, in which cell (c, r) covers c - 1 to c and r - 1 to r.
class StreetRaster : public testing::Test {
 protected:
  Eng& Prepare() {
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    eng.featureRaster().m_featureRaster.Allocate(100, 100);
    SetFullRasterWindow(eng);
    SetProcessNumber(eng, ProcessNumber::TrialPositions);
    return eng;
  }

  /// The cells in units of the streets' weight, top row first, with "." for 0.
  static std::vector<std::string> Picture(const Eng& eng, const CellRect& cells) {
    const RasterGrid& raster = eng.featureRaster().m_featureRaster;
    const int weight = iprm_rb_ftr_wgt(eng, 1);
    std::vector<std::string> rows;
    for (int32_t row = cells.lastRow; row >= cells.firstRow; --row) {
      std::string& text = rows.emplace_back();
      for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
        const int value = static_cast<int16_t>(raster.Cell(column, row)) / weight;
        text += value == 0 ? "." : std::to_string(value);
      }
    }
    return rows;
  }

  static std::vector<uint16_t> AllCells(const Eng& eng) {
    const RasterGrid& raster = eng.featureRaster().m_featureRaster;
    std::vector<uint16_t> cells;
    for (int32_t column = 1; column <= raster.Columns(); ++column) {
      for (int32_t row = 1; row <= raster.Rows(); ++row) cells.push_back(raster.Cell(column, row));
    }
    return cells;
  }

  StreetMap map;
};

TEST_F(StreetRaster, ABendGetsARoundJoinAndAStraightVertexNone) {
  map.Street({{2, 2}, {8, 2}, {8, 8}});
  map.Street({{2, 22}, {5, 22}, {8, 22}});
  // Heading east, its directions lie either side of 0 and 360 degrees but barely differ.
  map.Street({{2, 32}, {5, 32}, {8, 32.0 - 1e-6}});
  Eng& eng = Prepare();
  for (const FeatureRasterMode mode : {Add, AddInFull}) {
    eng.featureRaster().m_featureRaster.Clear();
    RasteriseStreet(eng, 0, 1, mode);
    RasteriseStreet(eng, 0, 2, mode);
    RasteriseStreet(eng, 0, 3, mode);
    // Two square-ended rectangles of width 2 and a disc of radius 1 at the bend.
    EXPECT_THAT(Picture(eng, {2, 1, 11, 10}), ElementsAre("..........",  //
                                                          "......111.",  //
                                                          "......111.",  //
                                                          "......111.",  //
                                                          "......111.",  //
                                                          "......111.",  //
                                                          ".11111221.",  //
                                                          ".11111332.",  //
                                                          ".1111122..",  //
                                                          ".........."));
    // The vertex in line only has the two rectangles meet on its column.
    EXPECT_THAT(Picture(eng, {2, 21, 11, 25}),
                ElementsAre("..........", ".1112111..", ".1112111..", ".1112111..", ".........."));
    EXPECT_THAT(Picture(eng, {2, 31, 11, 35}),
                ElementsAre("..........", ".1112111..", ".1112111..", ".1112111..", ".........."));
  }
}

TEST_F(StreetRaster, WithoutJunctionsAStreetIsAPlainBandInEveryMode) {
  map.Street({{2, 2}, {8, 2}, {8, 8}});
  Eng& eng = Prepare();
  eng.quality().lqlt_ras_2 = false;
  RasteriseFeatureGeometry(eng, AddInFull, 1);
  const std::vector<std::string> band = Picture(eng, {1, 1, 11, 10});
  EXPECT_EQ(band[8], "..1111111..");  // Rows 2 to 4, as a plain band, with no disc at the bend.
  RasteriseFeatureGeometry(eng, EraseInFull, 1);
  EXPECT_THAT(AllCells(eng), testing::Each(0));
  RasteriseFeatureGeometry(eng, Add, 1);
  EXPECT_EQ(Picture(eng, {1, 1, 11, 10}), band);
}

TEST_F(StreetRaster, AnEraseInFullTakesTheJunctionPiecesAndItsAddPutsBackTheSame) {
  map.Street({{10, 50}, {50, 50}});  // 1
  map.Street({{50, 50}, {50, 90}});  // 2, meets 1 at its end
  map.Street({{10, 50}, {10, 10}});  // 3, meets 1 at its start
  map.Street({{50, 90}, {90, 90}});  // 4, meets 2 only
  Eng& eng = Prepare();
  RasteriseFeatureGeometry(eng, Add, 1);
  const std::vector<uint16_t> own = AllCells(eng);
  RasteriseFeatureGeometry(eng, Erase, 1);
  for (int iftr = 1; iftr <= 4; ++iftr) RasteriseFeatureGeometry(eng, Add, iftr);
  const std::vector<uint16_t> whole = AllCells(eng);

  // All that lies on street 1 goes with it, and nothing else.
  RasteriseFeatureGeometry(eng, EraseInFull, 1);
  std::vector<uint16_t> expected = whole;
  for (size_t cell = 0; cell < own.size(); ++cell) {
    if (own[cell] != 0) expected[cell] = 0;
  }
  EXPECT_EQ(AllCells(eng), expected);

  // The second street's erase must not cost the first its junction with street 3.
  RasteriseFeatureGeometry(eng, EraseInFull, 2);
  RasteriseFeatureGeometry(eng, AddInFull, 1);
  RasteriseFeatureGeometry(eng, AddInFull, 2);
  EXPECT_EQ(AllCells(eng), whole);
  for (int iftr = 1; iftr <= 4; ++iftr) EXPECT_FALSE(GetFeatureRasterBit(eng, iftr)) << iftr;
}

TEST_F(StreetRaster, WhatIsDrawnOverAStreetGoesWithItsEraseInFull) {
  const auto square = [this](int32_t plotPriority) {
    PondraEngine::PointSymbol* symbol = map.eng().CreatePointSymbol(PondraEngine::PointShape::Rectangle, 6, 6, 0);
    symbol->SetPlotPriority(plotPriority);
    return symbol;
  };
  map.Street({{10, 50}, {90, 50}});
  map.AddPoint({50, 50}).SetSymbol(square(100));   // Drawn over the street.
  map.AddPoint({30, 50}).SetSymbol(square(-100));  // Drawn under it, whatever its symbol.
  map.AddLine({{70, 10}, {70, 90}});               // A line across it, drawn with it.
  Eng& eng = Prepare();
  const int ilab = map.LabelNumber(u"Elm");
  const int street = LabelFeatureIndex(eng, ilab);
  int over = 0;
  int level = 0;
  int line = 0;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (FeatureKind(eng, iftr) == PlacementKind::Point) (iprm_rb_ftr_plt_pri(eng, iftr) > 0 ? over : level) = iftr;
    if (FeatureKind(eng, iftr) == PlacementKind::Line) line = iftr;
  }
  LabelObject(eng, ilab).alignmentCode = 1;  // Laid on its street.
  ASSERT_EQ(LabelAlgForKind5(eng, ilab), 1);
  eng.featureRaster().m_rasterisationFlag = true;
  for (const PlacementKind kind : {PlacementKind::Point, PlacementKind::Line}) {
    SetLabelRangeA(eng, kind, ilab, {1, FeatureCount(eng)});
    SetLabelRangeB(eng, kind, ilab, {1, FeatureCount(eng)});
  }
  ASSERT_GT(iprm_rb_ftr_sym(eng, level), iprm_rb_ftr_sym(eng, street)) << "the symbol code does not decide";
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) RasteriseFeatureGeometry(eng, Add, iftr);
  const std::vector<uint16_t> whole = AllCells(eng);

  RasteriseFeatureGeometry(eng, Erase, over);
  const std::vector<uint16_t> withoutOver = AllCells(eng);
  RasteriseFeatureGeometry(eng, Erase, line);
  RasteriseFeatureGeometry(eng, Erase, level);
  const std::vector<uint16_t> streetOnly = AllCells(eng);
  RasteriseFeatureGeometry(eng, Add, over);
  RasteriseFeatureGeometry(eng, Add, line);
  RasteriseFeatureGeometry(eng, Add, level);

  // The symbol of a higher plot priority goes whole; the line, drawn with the street, and the symbol under it stay.
  RasteriseFeatureGeometry(eng, EraseInFull, street);
  const std::vector<uint16_t> erased = AllCells(eng);
  size_t symbolCellsOffStreet = 0;
  for (size_t cell = 0; cell < whole.size(); ++cell) {
    EXPECT_EQ(erased[cell], static_cast<uint16_t>(withoutOver[cell] - streetOnly[cell])) << cell;
    if (streetOnly[cell] == 0 && withoutOver[cell] != whole[cell]) ++symbolCellsOffStreet;
  }
  EXPECT_GT(symbolCellsOffStreet, 0u);
  RasteriseFeatureGeometry(eng, AddInFull, street);
  EXPECT_EQ(AllCells(eng), whole);
}

}  // namespace

/// At every column the rows of a street band come from the middle of that column, whichever way the street runs: here
/// y = 6.4 - 0.1 (x - 1) and half height sqrt(1.01), so column c (x = c - 0.5) gets rows round(y -+ 1.005 + 0.5).
TEST_F(StreetRaster, WithoutJunctionsAFlatStreetGetsTheSameRowsInBothDirections) {
  map.Street({{1, 6.4}, {21, 4.4}});
  map.Street({{21, 24.4}, {1, 26.4}});
  Eng& eng = Prepare();
  eng.quality().lqlt_ras_2 = false;
  RasteriseFeatureGeometry(eng, Add, 1);
  RasteriseFeatureGeometry(eng, Add, 2);
  const RasterGrid& raster = eng.featureRaster().m_featureRaster;
  const auto rowsOf = [&](int32_t column, int32_t firstRow) {
    std::string rows;
    for (int32_t row = firstRow; row < firstRow + 10; ++row) rows += raster.Cell(column, row) != 0 ? '1' : '.';
    return rows;
  };
  for (const int32_t shift : {0, 20}) {
    EXPECT_EQ(rowsOf(1, 1 + shift), "..........");
    EXPECT_EQ(rowsOf(2, 1 + shift), ".....111..");   // y 6.35: rows 6 to 8
    EXPECT_EQ(rowsOf(12, 1 + shift), "....111...");  // y 5.35: rows 5 to 7
    EXPECT_EQ(rowsOf(22, 1 + shift), "...111....");  // y 4.35: rows 4 to 6
    EXPECT_EQ(rowsOf(23, 1 + shift), "..........");
  }
}

}  // namespace pondra
