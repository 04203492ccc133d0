#include "raster/cost/known_quad_sums.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "engine/run/run_state.h"
#include "raster/cost/score_state.h"
#include "raster/cost/span_costs.h"
#include "raster/footprint_fixture.h"

namespace pondra {
namespace {

/// Quadrilaterals of some 60 by 40 cells, turned, over rasters whose cells all differ from their neighbours, so that a
/// row or a column more or less changes the sums.
class KnownQuadSumsTest : public FootprintFixture {
 protected:
  void SetUp() override {
    Measure();
    for (int32_t column = 1; column <= 200; ++column) {
      for (int32_t row = 1; row <= 200; ++row) {
        features().Cell(column, row) = static_cast<uint16_t>((column * 7 + row * 3) % 11);
        if ((column + 2 * row) % 13 == 0) labels().Cell(column, row) = 1;
      }
    }
  }

  static Quad Turned(Point2D shift, double angle) {
    const Quad box = QuadFromEnvelope({70.3, 80.6, 130.7, 120.2});
    return TranslatedQuad(RotatedQuad(box, {100, 100}, std::cos(angle), std::sin(angle)), shift);
  }

  PositionCost Score(const Quad& quad, const ScanRule& rule) {
    SpanCosts costs(eng, 1, rule);
    costs.ScoreQuadOnRaster(quad);
    return costs.Cost();
  }

  /// The same scan with nothing kept from the scans before.
  PositionCost ScoreAfresh(const Quad& quad, const ScanRule& rule) {
    eng.scoreState().knownQuadSums = {};
    return Score(quad, rule);
  }
};

std::tuple<int32_t, int32_t, int32_t, bool> Fields(const PositionCost& cost) {
  return {cost.total, cost.featureSum, cost.labelSum, cost.pruned};
}

// Moves of every size, from far below the precision of the corners to several cells, and turns as small, inside the
// window and across its edges: each scan, made after all those before, gives what a scan with nothing kept gives,
// also where a cut-off stops it part way, at the border weight of a column or after its cells, in every mode.
TEST_F(KnownQuadSumsTest, GivesTheSumsOfAFreshScanForEveryMove) {
  const PositionCost whole = ScoreAfresh(Turned({}, 0.3), {});
  ASSERT_GT(whole.featureSum, 0);
  ASSERT_GT(whole.labelSum, 0);
  const std::vector<ScanRule> rules{
      {},
      {ScoreMode::Features, whole.featureSum},
      {ScoreMode::Features, whole.featureSum - 1},
      {ScoreMode::Features, whole.featureSum / 2},
      {ScoreMode::Features, 0},
      {ScoreMode::Labels, whole.labelSum - 1},
      {ScoreMode::Labels, whole.labelSum / 3},
      {ScoreMode::Rasters, c_noCutoff},
      {ScoreMode::Rasters, whole.featureSum},
      {ScoreMode::Conflict, whole.labelSum / 2},
      {ScoreMode::FullWithCutoff, whole.featureSum / 2, 7},
  };
  std::vector<Quad> quads;
  for (const Point2D place : {Point2D{}, Point2D{-95.0, 0.0}, Point2D{60.0, 75.0}}) {
    for (const double move : {0.0, 1e-13, 1e-9, 1e-6, 1e-4, 1e-3, 0.01, 0.1, 0.5, 3.0}) {
      quads.push_back(Turned(place + Point2D{move, 0.0}, 0.3));
      quads.push_back(Turned(place + Point2D{0.0, -move}, 0.3));
      quads.push_back(Turned(place, 0.3 + move * 1e-3));
    }
  }
  // Across the edges of rows and columns in steps of a thousandth of a cell.
  for (int step = 0; step < 400; ++step) quads.push_back(Turned({step * 1e-3, step * 0.7e-3}, 0.3));

  for (const int32_t border : {10, 0, 1}) {
    eng.options().m_overlapBorder = border;
    for (const ScanRule& rule : rules) {
      eng.scoreState().knownQuadSums = {};
      for (size_t index = 0; index < quads.size(); ++index) {
        const PositionCost kept = Score(quads[index], rule);
        EXPECT_EQ(Fields(kept), Fields(ScoreAfresh(quads[index], rule)))
            << "quad " << index << ", mode " << static_cast<int>(rule.mode) << ", cut-off " << rule.cutoff
            << ", border " << border;
        // The fresh scan has emptied the store: fill it again as the run had it.
        for (size_t earlier = 0; earlier <= index; earlier += 37) Score(quads[earlier], rule);
        Score(quads[index], rule);
      }
    }
  }
}

// The scans of a plain run, which keep nothing, sum every cell of each column and pass over no column, give what the
// scans with every shortcut give: for turned boxes that moves inside the window, across its edges and wholly beyond it,
// and for a long thin band from far off the map into it, at every border weight, in every mode and under cut-offs.
TEST_F(KnownQuadSumsTest, GivesTheSumsOfAPlainScan) {
  const PositionCost whole = ScoreAfresh(Turned({}, 0.3), {});
  const std::vector<ScanRule> rules{
      {},
      {ScoreMode::Features, whole.featureSum / 2},
      {ScoreMode::Labels, whole.labelSum / 3},
      {ScoreMode::Rasters, whole.featureSum},
      {ScoreMode::Conflict, whole.labelSum / 2},
      {ScoreMode::FullWithCutoff, whole.featureSum / 2, 7},
  };
  std::vector<Quad> quads;
  for (const Point2D place : {Point2D{}, Point2D{-95.0, 0.0}, Point2D{60.0, 75.0}, Point2D{400.0, -300.0}}) {
    for (const double move : {0.0, 1e-9, 0.01, 0.5, 3.0}) {
      quads.push_back(Turned(place + Point2D{move, 0.0}, 0.3));
      quads.push_back(Turned(place, 0.3 + move * 1e-2));
    }
  }
  const Quad band = QuadFromEnvelope({-5000.2, 99.6, 150.3, 101.4});
  quads.push_back(RotatedQuad(band, {100, 100}, std::cos(0.002), std::sin(0.002)));
  quads.push_back(band);

  for (const int32_t border : {10, 0, 1, -1}) {
    eng.options().m_overlapBorder = border;
    for (const ScanRule& rule : rules) {
      eng.scoreState().knownQuadSums = {};
      for (size_t index = 0; index < quads.size(); ++index) {
        const PositionCost fast = Score(quads[index], rule);
        eng.runState().m_plain = true;
        const PositionCost plain = Score(quads[index], rule);
        eng.runState().m_plain = false;
        EXPECT_EQ(Fields(fast), Fields(plain)) << "quad " << index << ", mode " << static_cast<int>(rule.mode)
                                               << ", cut-off " << rule.cutoff << ", border " << border;
      }
    }
  }
}

// Boxes of 41 columns, each scored with nothing kept and then twice more, when it is taken from the runs of its
// columns: a scan stops where a fresh one stops. The first covers rows 191 to 211, of which 201 to 211 lie beyond the
// window: each column adds 11 cells of border weight 1, is tested, then adds 10 cells of weight 2 and is tested
// again. The second covers columns 181 to 221 over empty cells, and its last 21 columns lie wholly beyond the window.
TEST_F(KnownQuadSumsTest, StopsWhereAFreshScanStopsAlsoAtTheBorderWeightOfAColumn) {
  eng.options().m_overlapBorder = 1;
  features().Clear();
  labels().Clear();
  for (int32_t column = 11; column <= 51; ++column) {
    for (int32_t row = 191; row <= 200; ++row) {
      features().Cell(column, row) = 2;
      labels().Cell(column, row) = 5;
    }
  }
  const Quad top = QuadFromEnvelope({10.5, 190.5, 50.5, 210.5});
  const Quad right = QuadFromEnvelope({180.5, 100.5, 220.5, 110.5});
  struct Case {
    const Quad& box;
    ScanRule rule;
    int32_t featureSum;  ///< For a scan of the features alone; -1 otherwise.
    bool pruned;
  };
  const std::vector<Case> cases{
      {top, {ScoreMode::Features, 5}, 11, true},        // at the border weight of the first column
      {top, {ScoreMode::Features, 11}, 31, true},       // after the cells of the first column
      {top, {ScoreMode::Features, 1250}, 1251, true},   // at the border weight of the last column
      {top, {ScoreMode::Features, 1251}, 1271, false},  // after the cells of the last column
      {top, {ScoreMode::Features, 1271}, 1271, false},  // nowhere
      {top, {ScoreMode::Conflict, 40}, -1, true},       // where both sums pass, after the cells of a column
      {top, {ScoreMode::Labels, 70}, -1, true},        {top, {ScoreMode::Rasters, 5000}, -1, true},
      {right, {ScoreMode::Features, 219}, 220, true},   // at the last column but one
      {right, {ScoreMode::Features, 220}, 231, false},  // at the last column, wholly beyond the window
  };
  for (const Case& test : cases) {
    eng.scoreState().knownQuadSums = {};
    const PositionCost fresh = Score(test.box, test.rule);
    if (test.featureSum >= 0) {
      EXPECT_EQ(fresh.featureSum, test.featureSum) << "cut-off " << test.rule.cutoff;
    }
    EXPECT_EQ(fresh.pruned, test.pruned) << "cut-off " << test.rule.cutoff;
    for (int again = 1; again <= 2; ++again) {
      EXPECT_EQ(Fields(Score(test.box, test.rule)), Fields(fresh))
          << "mode " << static_cast<int>(test.rule.mode) << ", cut-off " << test.rule.cutoff << ", again " << again;
    }
  }
}

TEST_F(KnownQuadSumsTest, FindsOnlyAQuadrilateralThatCoversTheSameCells) {
  Score(Turned({}, 0.3), {});
  KnownQuadSums& known = eng.scoreState().knownQuadSums;
  const auto find = [&](const Quad& quad) {
    const QuadColumns shape = *QuadColumns::SetupQuadEdges(quad);
    return known.Find(shape, ColumnsOf(eng.rasterWindow(), shape)) != nullptr;
  };
  EXPECT_TRUE(find(Turned({}, 0.3)));
  EXPECT_TRUE(find(Turned({1e-9, 1e-9}, 0.3 + 1e-12)));
  EXPECT_FALSE(find(Turned({0.3, 0.0}, 0.3)));
  EXPECT_FALSE(find(Turned({}, 0.31)));

  // A cell written anywhere makes every kept sum stale.
  labels().Cell(1, 1) = 2;
  Score(Turned({0.0, 50.0}, 0.3), {});
  EXPECT_FALSE(find(Turned({}, 0.3)));
}

// The kept quadrilateral has been told apart from one moved by a fifth of a row by its first columns alone. Moved by
// far less, a quadrilateral whose cells differ from its own only after the first third of its columns is still not
// taken for it, and one moved far below a cell still is.
TEST_F(KnownQuadSumsTest, TellsApartByItsLaterColumnsAQuadrilateralToldApartFromAnotherByItsFirst) {
  const Quad kept = Turned({}, 0.3);
  const RasterWindow& window = eng.rasterWindow();
  const QuadColumns keptShape = *QuadColumns::SetupQuadEdges(kept);
  const CellRange columns = ColumnsOf(window, keptShape);
  // The first column from which the cells of `quad` differ from those of the kept one, past the last if none does.
  const auto firstChanged = [&](const Quad& quad) {
    const QuadColumns shape = *QuadColumns::SetupQuadEdges(quad);
    int32_t column = columns.first;
    while (column <= columns.last && RowsOf(window, shape, column) == RowsOf(window, keptShape, column)) ++column;
    return column;
  };
  const int32_t laterColumns = columns.first + (columns.last - columns.first) / 3;
  const auto find = [&](const Quad& quad) {
    const QuadColumns shape = *QuadColumns::SetupQuadEdges(quad);
    return eng.scoreState().knownQuadSums.Find(shape, ColumnsOf(window, shape)) != nullptr;
  };

  int changedLate = 0;
  for (int step = -40; step <= 40; ++step) {
    const Quad quad = Turned({0.0, step * 2.5e-3}, 0.3);
    const int32_t changed = firstChanged(quad);
    if (changed < laterColumns || changed > columns.last) continue;
    ++changedLate;
    eng.scoreState().knownQuadSums = {};
    Score(kept, {});
    EXPECT_FALSE(find(Turned({0.0, 0.2}, 0.3)));
    EXPECT_FALSE(find(quad)) << "step " << step;
    EXPECT_TRUE(find(Turned({1e-12, 0.0}, 0.3))) << "step " << step;
  }
  ASSERT_GT(changedLate, 0);
}

TEST_F(KnownQuadSumsTest, SearchesOnFromTheLastFoundAndForgetsWhatItReplaces) {
  KnownQuadSums known;
  const QuadColumns shape = *QuadColumns::SetupQuadEdges(Turned({}, 0.3));
  const CellRange columns = ColumnsOf(eng.rasterWindow(), shape);
  const auto keepOther = [&](int32_t column) {
    known.Keep(shape, {column, column}, {.featureSum = column, .labelSum = 0, .runs = {}});
  };
  const auto find = [&](CellRange range) {
    const QuadSums* sums = known.Find(shape, range);
    return sums ? sums->featureSum.value_or(-1) : 0;
  };
  // Entries 0 and 5 cover the same cells, with sums told apart.
  known.Keep(shape, columns, {.featureSum = 1, .labelSum = 0, .runs = {}});
  for (int32_t column = 1001; column <= 1004; ++column) keepOther(column);
  known.Keep(shape, columns, {.featureSum = 2, .labelSum = 0, .runs = {}});
  for (int32_t column = 1006; column <= 1009; ++column) keepOther(column);
  EXPECT_EQ(find(columns), 1);  // round from entry 9 to entry 0
  EXPECT_EQ(find({1003, 1003}), 1003);
  EXPECT_EQ(find(columns), 2);  // on from entry 3

  // Filled up, the store replaces its oldest entries: the first of the two, and then entry 1.
  const int32_t lastColumn = 1000 + static_cast<int32_t>(KnownQuadSums::c_maxKept);
  for (int32_t column = 1010; column <= lastColumn; ++column) keepOther(column);
  EXPECT_EQ(find(columns), 2);
  keepOther(5000);
  EXPECT_EQ(find({1001, 1001}), 0);
  EXPECT_EQ(find({5000, 5000}), 5000);
  EXPECT_EQ(find({1002, 1002}), 1002);
}

}  // namespace
}  // namespace pondra
