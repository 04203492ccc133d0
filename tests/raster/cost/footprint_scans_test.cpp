#include "raster/cost/footprint_scans.h"

#include "engine/records/corner_state.h"
#include "layout/label_geometry.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/score_state.h"
#include "raster/footprint_fixture.h"
#include "support/level_graticule.h"

namespace pondra {
namespace {

using testing::FieldsAre;

/// Scans a straight layout as any form, over a feature weight of 1 in every cell.
class FootprintScanTest : public FootprintFixture {
 protected:
  static constexpr int32_t c_cellsOfCharacter = 7 * 11;

  void LayOut(std::u16string_view text) {
    Measure({text});
    BuildLabelGeometry(eng, 1, OutlineCase::Scoring, AddPosition(1));
    AddRasterRect(features(), c_window, 1);
  }

  PositionCost Scan(FootprintForm form, PieceRange pieces = {}, const ScanRule& rule = {}) {
    SpanCosts costs(eng, 1, rule);
    ScanFootprint(eng, 1, 1, form, pieces, costs);
    return costs.Cost();
  }
};

TEST_F(FootprintScanTest, ScoresTheChosenCharactersOrWords) {
  LayOut(u"Rue de Lys");
  EXPECT_EQ(Scan(FootprintForm::Text).featureSum, 10 * c_cellsOfCharacter);
  EXPECT_EQ(Scan(FootprintForm::Curved).featureSum, 8 * c_cellsOfCharacter);
  EXPECT_EQ(Scan(FootprintForm::Curved, {2, 4}).featureSum, 2 * c_cellsOfCharacter);
  EXPECT_EQ(Scan(FootprintForm::Street, {2, 3}).featureSum, 5 * c_cellsOfCharacter);
}

TEST_F(FootprintScanTest, IsPrunedOnlyWhenCharactersRemain) {
  LayOut(u"Oslo");
  const auto scanUpTo = [&](int32_t cutoff) {
    return Scan(FootprintForm::SplitText, {}, {ScoreMode::Features, cutoff});
  };
  EXPECT_THAT(scanUpTo(c_cellsOfCharacter), FieldsAre(testing::_, 2 * c_cellsOfCharacter, 0, true));
  EXPECT_THAT(scanUpTo(3 * c_cellsOfCharacter), FieldsAre(testing::_, 4 * c_cellsOfCharacter, 0, false));
}

TEST_F(FootprintScanTest, RefusesALayoutThatLacksCharacters) {
  LayOut(u"Oslo");
  eng.corners().Resize(8);
  EXPECT_EQ(Scan(FootprintForm::PartText).total, c_unusableScore);
  EXPECT_EQ(Scan(FootprintForm::Curved).total, c_unusableScore);
  EXPECT_EQ(Scan(FootprintForm::SplitText).total, 2 * c_cellsOfCharacter);
  EXPECT_EQ(Scan(FootprintForm::Street).total, 2 * c_cellsOfCharacter);
}

TEST_F(FootprintScanTest, GuardsTheGapBetweenTheWordsOfAStreet) {
  LayOut(u"A B");
  features().Clear();
  features().Cell(101, 100) = 5000;
  labels().Cell(101, 100) = 1;
  EXPECT_THAT(Scan(FootprintForm::Street), FieldsAre(25, 25, 0, false));
  EXPECT_THAT(Scan(FootprintForm::Street, {}, {ScoreMode::Rasters, 25}), FieldsAre(25, 25, 0, false));
  EXPECT_EQ(Scan(FootprintForm::Street, {1, 2}).total, 0);

  const Quad second = eng.corners().CellAt(8);
  const auto totalWithSecondWordAt = [&](const Quad& cell) {
    eng.corners().SetCellAt(8, cell);
    return Scan(FootprintForm::Street).total;
  };
  EXPECT_EQ(totalWithSecondWordAt(TranslatedQuad(second, {34, 0})), 25) << "five text heights";
  EXPECT_EQ(totalWithSecondWordAt(TranslatedQuad(second, {35, 0})), 0);
  EXPECT_EQ(totalWithSecondWordAt(RotatedQuad(second, second[0], 0.8, -0.6)), 0) << "on a bend";

  PositionAt(eng, 1, 1).splId = c_splitInHalves;
  EXPECT_EQ(totalWithSecondWordAt(second), 0);
}

TEST_F(FootprintScanTest, ChargesAHugeShapeWithoutVisitingEachColumn) {
  LayOut(u"Oslo");
  SpanCosts strip(eng, 1, {});
  strip.ScoreQuadOnRaster(QuadFromEnvelope({-4e7, 50.5, 4e7 - 0.5, 50.6}));
  EXPECT_EQ(strip.Cost().featureSum, 200 + 10 * (80'000'000 - 200));

  SpanCosts endless(eng, 1, {});
  endless.ScoreQuadOnRaster({{{{0, -1e12}, {1e12, 0}, {0, 1e12}, {-1e12, 0}}}});
  EXPECT_EQ(endless.Cost().featureSum, c_maxScore);
}

// Columns beyond the window, once their border weight has filled the feature sum, are passed over: the labels in the
// window still count, and so do those in the window when it lies between two such stretches.
TEST_F(FootprintScanTest, TakesTheLabelsInTheWindowThoughTheBorderHasFilledTheFeatureSum) {
  LayOut(u"Oslo");
  labels().Cell(20, 51) = 1;
  labels().Cell(150, 51) = 1;
  const int32_t labelCells = LabelRasterCellInWindow(eng, 20, 51) + LabelRasterCellInWindow(eng, 150, 51);
  for (const Envelope& strip : {Envelope{-1e9, 50.5, 4e7, 50.6}, Envelope{-1e9, 50.5, 160, 50.6}}) {
    SpanCosts costs(eng, 1, {});
    costs.ScoreQuadOnRaster(QuadFromEnvelope(strip));
    EXPECT_THAT(costs.Cost(), FieldsAre(testing::_, c_maxScore, labelCells, false)) << strip.xmax;
  }
  // So do they for a later character, whose cells beyond the window find the feature sum full already.
  SpanCosts later(eng, 1, {}, {.featureSum = c_maxScore, .labelSum = 2});
  later.ScoreQuadOnRaster(QuadFromEnvelope({-4e7, 50.5, 160, 50.6}));
  EXPECT_THAT(later.Cost(), FieldsAre(testing::_, c_maxScore, 2 + labelCells, false));
  // A strip that ends before the window has nothing else to give.
  SpanCosts beyond(eng, 1, {});
  beyond.ScoreQuadOnRaster(QuadFromEnvelope({-1e9, 50.5, -10, 50.6}));
  EXPECT_THAT(beyond.Cost(), FieldsAre(c_maxScore, c_maxScore, 0, false));
}

// Once the feature sum is full, a shape that spans the window's columns takes only those that labels were written to:
// the labels there still count, and with none written there is nothing left to take.
TEST_F(FootprintScanTest, TakesOnlyTheColumnsWrittenOnceTheFeatureSumIsFull) {
  LayOut(u"Oslo");
  labels().Cell(20, 51) = 1;
  labels().Cell(150, 51) = 1;
  const int32_t labelCells = LabelRasterCellInWindow(eng, 20, 51) + LabelRasterCellInWindow(eng, 150, 51);
  const Quad strip = QuadFromEnvelope({-1e9, 50.5, 4e7, 50.6});
  const auto scan = [&](const CellRect& written) {
    eng.labelRaster().written = written;
    SpanCosts costs(eng, 1, {.mode = ScoreMode::Rasters, .cutoff = c_maxScore}, {.featureSum = c_maxScore});
    costs.ScoreQuadOnRaster(strip);
    return costs.Cost();
  };
  EXPECT_THAT(scan({20, 51, 150, 51}), FieldsAre(testing::_, c_maxScore, labelCells, false));
  EXPECT_THAT(scan(CellRect::Of({}, {})), FieldsAre(testing::_, c_maxScore, 0, false));
}

// The characters of a label far larger than the map all cover the whole window: each counts, though the window's
// cells are read once, and a feature sum that is already full still leaves the label sum to be taken.
// With no border weight, a band that comes from far off the map and crosses a corner of the window, or the whole of
// it, sums what a scan of each of its columns on its own sums.
TEST_F(FootprintScanTest, SumsASlantedBandAsItsColumnsOneByOne) {
  LayOut(u"Oslo");
  eng.options().m_overlapBorder = 0;
  for (int32_t column = 1; column <= 200; ++column) {
    for (int32_t row = 1; row <= 200; ++row) {
      features().Cell(column, row) = static_cast<uint16_t>(1 + (3 * column + 7 * row) % 11);
      if ((column + row) % 13 == 0) labels().Cell(column, row) = 1;
    }
  }
  const std::array bands{
      SegmentBox({-90000, -30000}, {3, 5}, 8, 8),          // from below left, into the lower left corner
      SegmentBox({3, 60}, {90000, -25000}, 8, 8),          // down to the right, out through the bottom
      SegmentBox({-500, 20}, {5000, 600}, 3, 3),           // across the window and out through the top
      SegmentBox({150, 250}, {190, -300}, 2, 2),           // steep, from above to below
      SegmentBox({-1e6, 199.7}, {1e6, 200.2}, 1, 1),       // along the top row
      SegmentBox({-40000, 230}, {30000, 210}, 4, 4),       // above the window all along
      SegmentBox({-90000, -30000}, {-9000, -3000}, 8, 8),  // wholly off the map
  };
  for (const Quad& band : bands) {
    SpanCosts fast(eng, 1, {});
    fast.ScoreQuadOnRaster(band);
    SpanCosts plain(eng, 1, {});
    const QuadColumns shape = *QuadColumns::SetupQuadEdges(band);
    for (int32_t column = 1; column <= 200; ++column) {
      plain.ScoreBoxSpan(CellRect::Of({column, column}, RowsOf(eng.rasterWindow(), shape, column)));
    }
    const PositionCost expected = plain.Cost();
    ASSERT_GT(expected.featureSum + 1, 0);
    EXPECT_THAT(fast.Cost(), FieldsAre(expected.total, expected.featureSum, expected.labelSum, false))
        << band[0].x << " " << band[0].y;
  }
}

TEST_F(FootprintScanTest, CountsARectangleForEachCharacterThatCoversIt) {
  LayOut(u"Oslo");
  labels().Cell(20, 20) = 1;
  SpanCosts one(eng, 1, {});
  one.ScoreBoxSpan(c_window);
  const PositionCost single = one.Cost();
  ASSERT_GT(single.featureSum, 0);
  ASSERT_EQ(single.labelSum, LabelRasterCellInWindow(eng, 20, 20));
  SpanCosts costs(eng, 1, {});
  for (int character = 0; character < 3; ++character) costs.ScoreBoxSpan(c_window);
  EXPECT_EQ(costs.Cost().featureSum, 3 * single.featureSum);
  EXPECT_EQ(costs.Cost().labelSum, 3 * single.labelSum);

  SpanCosts full(eng, 1, {}, {.featureSum = c_maxScore});
  full.ScoreBoxSpan(c_window);
  EXPECT_EQ(full.Cost().featureSum, c_maxScore);
  EXPECT_EQ(full.Cost().labelSum, single.labelSum);
}

TEST_F(FootprintScanTest, CostsTheCellsOfAnAreaGridByItsSearchMode) {
  LayOut(u"Oslo");
  LocalAreaGrid& grid = eng.localAreaGrid();
  grid.window = {1, 1, 3, 1};
  grid.m_areaGenTable = {{{0, 0, 2, 1}, {3, 2, 4, 1}, {1, 1, 1, 1}}};
  for (const auto [column, layer, distance] : {std::array{1, 5, 10}, std::array{2, 1, 20}, std::array{3, 0, 30}}) {
    grid.work.Cell(column, 1) = layer;
    grid.centreDistance.Cell(column, 1) = distance;
  }
  // Seven cell diagonals from the middle of the strip beyond the window, the cell in column 5.
  grid.g_areaCentre = {4.5 + 7, 0.5 + 7};

  struct Case {
    int32_t mode;
    int32_t score;
    int32_t blocked;
  };
  for (const Case& expected : {Case{1, 20 + 22, 1 + 3}, Case{2, 30 + 24 + 36 + 3 * 13, 0}, Case{3, 30 + 3 * 7, 1}}) {
    ScoreState& state = eng.scoreState() = {};
    grid.g_areaGenMode = expected.mode;
    SpanCosts(eng, 1, {}).ScoreBoxSpan({1, 1, 6, 1});
    EXPECT_EQ(state.g_rasterScore, expected.score) << expected.mode;
    EXPECT_EQ(state.g_rasterBlocked, expected.blocked) << expected.mode;
  }

  grid.g_areaGenMode = 1;
  EXPECT_EQ(RasterScorePositionByShape(eng, 1, 1), 0);
  EXPECT_EQ(eng.scoreState().g_rasterBlocked, c_osloCellCount);
}

// A boxed label whose class follows a curved graticule is laid along the parallel, character by character, and its
// corners hold no box outline: each of its characters is scored, every cell of them off the grid.
TEST_F(FootprintScanTest, ScoresABoxedTextOnACurvedGraticuleByItsCharacters) {
  eng.SetGraticuleCalculator(std::make_unique<LevelGraticule>());
  map.pointClass()->SetGraticuleAlignment(GraticuleAlignment::Curved);
  map.pointClass().SetBox({.type = PondraEngine::BoxType::Marker});
  LayOut(u"Oslo");
  eng.localAreaGrid().g_areaGenMode = 1;
  EXPECT_EQ(RasterScorePositionByShape(eng, 1, 1), 0);
  EXPECT_EQ(eng.scoreState().g_rasterBlocked, c_osloCellCount);
}

// Once the sum that cells beyond the grid add to is full, they are passed over; the cells in the grid, which may cost
// less than nothing, still count. A strip one row high runs from far left of the grid to its last column.
TEST_F(FootprintScanTest, TakesTheAreaGridCellsThoughTheCellsBeyondItHaveFilledTheirSum) {
  LayOut(u"Oslo");
  LocalAreaGrid& grid = eng.localAreaGrid();
  grid.window = {1, 1, 3, 1};
  eng.rasterWindow().bounds = grid.window;
  grid.m_areaGenTable = {{{0, 0, 2, 1}, {0, 0, -1, 1}, {1, 1, 1, 1}}};
  // The layers 5, 1 and 0 at no distance from the centre, which lies far off the strip's end.
  for (const auto [column, layer] : {std::array{1, 5}, std::array{2, 1}, std::array{3, 0}}) {
    grid.work.Cell(column, 1) = layer;
    grid.centreDistance.Cell(column, 1) = 0;
  }
  grid.g_areaCentre = {1e6, 1e6};
  const Quad strip = QuadFromEnvelope({-1e9, 0.6, 2.9, 0.7});
  const Quad below = QuadFromEnvelope({-1e9, -3.4, 1e9, -3.3});

  struct Case {
    int32_t mode;
    int32_t score;
    int32_t blocked;
    int32_t scoreWithBelow;
  };
  // Inside, the count fills and the layers cost 2 each, and a later character below the grid finds the count full.
  // Overrunning, the layers cost 1 less than nothing each, and the character below fills the score again.
  for (const Case& expected :
       {Case{1, 2 * (5 + 1), c_maxScore, 2 * (5 + 1)}, Case{2, c_maxScore - 5 - 1, 0, c_maxScore}}) {
    ScoreState& state = eng.scoreState() = {};
    grid.g_areaGenMode = expected.mode;
    SpanCosts costs(eng, 1, {});
    costs.ScoreQuadOnRaster(strip);
    EXPECT_EQ(state.g_rasterScore, expected.score) << expected.mode;
    EXPECT_EQ(state.g_rasterBlocked, expected.blocked) << expected.mode;
    costs.ScoreQuadOnRaster(below);
    EXPECT_EQ(state.g_rasterScore, expected.scoreWithBelow) << expected.mode;
    EXPECT_EQ(state.g_rasterBlocked, expected.blocked) << expected.mode;
  }
}

}  // namespace
}  // namespace pondra
