/*
 * Checks the cost of laying a label at a trial position: the feature and label rasters summed
 * under its footprint, plus a weighted geometric score. A test measures the label, adds a position
 * and fills raster cells by hand; Score() then prices the position that label 1 has chosen. Mode,
 * cut-off, variant and pieces of the request decide which parts are summed and when the scan may
 * stop. The score cache, the pair range and the overlap count are state shared through the engine,
 * so the order of the calls within a test matters.
 */
#include "raster/cost/position_cost.h"

#include "engine/labels/label_pair_state.h"
#include "raster/cost/overlap_count.h"
#include "raster/cost/span_costs.h"
#include "raster/features/cached_scores.h"
#include "raster/footprint_fixture.h"
#include "raster/labels/leader_footprint.h"

namespace pondra {
namespace {

using testing::FieldsAre;

class PositionCostTest : public FootprintFixture {
 protected:
  // Relies on AddPosition making the new position the chosen one, as tests add several in turn and
  // score the latest.
  PositionCost Score(const ScoreRequest& request = {}) {
    return RasterScoreTrialPosition(eng, 1, ChosenPosition(eng, 1), request);
  }

  TrialPosition& Chosen() { return PositionAt(eng, 1, ChosenPosition(eng, 1)); }

  /// "Oslo" with a geometric score of 200, over a feature sum of 30 and a label sum of 256.
  void LayOverSomething() {
    Measure();
    AddPosition(1);
    Chosen().geomScore = 200;
    features().Cell(90, 100) = 30;
    labels().Cell(111, 100) = 1;
  }

  // The value changes by 7 from column to column and by 2 from row to row, modulo 11, so
  // neighbours differ: cells (1, 1), (2, 1) and (1, 2) hold 9, 5 and 0. A footprint that is off by
  // one cell therefore shows in the sum.
  void FillWithPattern() {
    for (int32_t column = 1; column <= 200; ++column) {
      for (int32_t row = 1; row <= 200; ++row) features().Cell(column, row) = (column * 7 + row * 13) % 11;
    }
  }

  /// Each feature cell times how often the label's written footprint covers it.
  int32_t CellByCellSum() {
    // The label raster has to be empty before this, since whatever else it held would be
    // multiplied into the sum as well.
    Add(1);
    int32_t sum = 0;
    for (int32_t column = 1; column <= 200; ++column) {
      for (int32_t row = 1; row <= 200; ++row) sum += labels().Cell(column, row) * features().Cell(column, row);
    }
    Remove(1);
    return sum;
  }

  void CacheScores() {
    eng.scoreState().g_partModeScoreCaching = true;
    // Caching alone would leave older entries of the label readable; forgetting them makes the
    // next score fill the cache from the rasters.
    InvalidatePartModeScores(eng, 1);
  }
};

TEST_F(PositionCostTest, IsTheSumOverTheCellsThatTheLabelWouldOccupy) {
  map.pointClass().Stack();
  Measure({u"Port Arthur"});
  FillWithPattern();
  for (const float angle : {0.0f, 17.0f, 45.0f, 90.0f, 133.0f, 180.0f, -60.0f}) {
    for (const int8_t splId : {int8_t{0}, int8_t{1}}) {
      AddPosition(1, {100.3, 99.6}, angle);
      Chosen().splId = splId;
      Chosen().spl = splId;
      const int32_t expected = CellByCellSum();
      // Guards against a footprint that misses the pattern, where two zero sums would agree and
      // prove nothing.
      EXPECT_GT(expected, 0);
      EXPECT_EQ(Score().featureSum, expected) << angle;
    }
  }
}

TEST_F(PositionCostTest, SumsTheRastersOfItsMode) {
  LayOverSomething();
  // The label sum counts ten times and the geometric score five times: 30 + 10 * 256 + 5 * 200 =
  // 3590. Rasters leaves out the last term and gives 2590.
  EXPECT_THAT(Score(), FieldsAre(30 + 2560 + 1000, 30, 256, false));
  EXPECT_THAT(Score({.mode = ScoreMode::Rasters}), FieldsAre(30 + 2560, 30, 256, false));
  EXPECT_THAT(Score({.mode = ScoreMode::Features}), FieldsAre(testing::_, 30, 0, false));
  EXPECT_THAT(Score({.mode = ScoreMode::Labels}), FieldsAre(testing::_, 0, 256, false));
  // A sum equal to the cut-off does not stop the scan; 30 passes at 30 and is pruned at 29.
  EXPECT_THAT(Score({.mode = ScoreMode::Conflict, .cutoff = 30}), FieldsAre(testing::_, 30, 256, false));
  EXPECT_TRUE(Score({.mode = ScoreMode::Conflict, .cutoff = 29}).pruned);
  EXPECT_EQ(eng.scoreState().g_overlapScore, 30);
  EXPECT_EQ(eng.scoreState().g_overlapCount, 256);
}

TEST_F(PositionCostTest, AddsTheGeometricScore) {
  LayOverSomething();
  labels().Clear();
  EXPECT_EQ(Score().total, 30 + 1000);
  // The geometric score counts once here instead of five times. The same holds below when raster
  // scoring is off or when both rasters are empty under the label.
  EXPECT_EQ(Score({.variant = c_expandedFootprint}).total, 30 + 200);
  // The geometric 200 already exceeds 199, so the scan ends before either raster is summed and
  // both sums stay 0.
  EXPECT_THAT(Score({.mode = ScoreMode::FullWithCutoff, .cutoff = 199}), FieldsAre(200, 0, 0, true));

  eng.featureRaster().rasterScoring = false;
  EXPECT_EQ(Score().total, 200);
  EXPECT_EQ(Score({.mode = ScoreMode::Rasters}).total, 0);

  eng.featureRaster().rasterScoring = true;
  features().Clear();
  EXPECT_EQ(Score().total, 200);
  LabelObject(eng, 1).properties()->bufferMode = true;
  EXPECT_EQ(Score({.mode = ScoreMode::FullWithCutoff}).total, 0);
}

TEST_F(PositionCostTest, IsExactUpToTheCutoffAndAboveItOtherwise) {
  Measure({u"Oslo", u"Rome"});
  FillWithPattern();
  AddPosition(2, {12, 104}, 10.0f);
  Add(2);
  for (const float angle : {0.0f, 40.0f}) {
    AddPosition(1, {8, 100}, angle);
    Chosen().geomScore = 300;
    for (const ScoreMode mode : {ScoreMode::FullWithCutoff, ScoreMode::Rasters}) {
      // The reference total must come from the rasters, not from an entry that the previous mode
      // left in the cache.
      eng.scoreState().g_partModeScoreCaching = false;
      const int32_t exact = Score({.mode = mode}).total;
      for (const bool cached : {false, true}) {
        if (cached) CacheScores();
        // The cut-off of 0 comes first, so the cache may hold just a bound when the larger ones
        // follow; such a bound must not be returned as the exact total.
        for (const int32_t cutoff : {0, 400, 1500, exact / 2, exact, exact - 1, exact - 25, exact + 1}) {
          const int32_t total = Score({.mode = mode, .cutoff = cutoff}).total;
          // With the cut-off at exact - 1, the exact total is the one value that meets both
          // conditions of the pruned case.
          EXPECT_TRUE(cutoff >= exact ? total == exact : total > cutoff && total <= exact) << cutoff << " " << total;
        }
      }
    }
  }
}

TEST_F(PositionCostTest, TakesTheFeatureSumFromTheCache) {
  LayOverSomething();
  CacheScores();
  Score();
  // Changes the cell behind the cache's back: a sum of 30 from now on comes from the cache, one of
  // 77 from the raster.
  features().Cell(90, 100) = 77;

  EXPECT_THAT(Score(), FieldsAre(30 + 2560 + 1000, 30, 256, false));
  // The cached 30 and the weighted 1000 make 1030, which passes 1029, so the label raster is not
  // summed.
  EXPECT_THAT(Score({.mode = ScoreMode::FullWithCutoff, .cutoff = 1029}), FieldsAre(1030, 30, 0, true));
  EXPECT_THAT(Score({.mode = ScoreMode::Features}), FieldsAre(0, 30, 0, false));
  EXPECT_THAT(Score({.mode = ScoreMode::Conflict}), FieldsAre(0, 30, 0, true));
  EXPECT_EQ(Score({.variant = 5}).featureSum, 3 * 77) << "under three cells grown by 12.5";
  EXPECT_EQ(Score({.pieces = {1, 2}}).featureSum, 77);
  EXPECT_EQ(Score().featureSum, 30) << "a part of the label is not cached";
  EXPECT_EQ(Score({.mode = ScoreMode::FeaturesUncached}).featureSum, 77);
}

TEST_F(PositionCostTest, NeverCachesASumThatTheBorderCutShortAsExact) {
  map.pointClass().SetBox({.type = PondraEngine::BoxType::Marker});
  Measure();
  FillWithPattern();
  AddPosition(1, {5, 100});
  const int32_t exact = Score().featureSum;
  CacheScores();
  // This pruned scan leaves a partial sum behind. If it were stored as exact, the full score that
  // follows would return it instead of summing again.
  EXPECT_TRUE(Score({.mode = ScoreMode::Features, .cutoff = 0}).pruned);
  EXPECT_EQ(Score().featureSum, exact);
}

TEST_F(PositionCostTest, ChargesTheBorderWeightOutsideExceptToPairedLabels) {
  Measure({u"Oslo", u"Rome"});
  AddPosition(1, {-50, 100});
  EXPECT_EQ(Score().featureSum, 10 * c_osloCellCount);
  // The border weight is what the feature raster holds beyond the window, which a score of the labels alone does not
  // read.
  EXPECT_THAT(Score({.mode = ScoreMode::Labels}), FieldsAre(0, 0, 0, false));
  AddPosition(1, {12, 3});
  // Three rows of 28 cells lie below the window, 84 cells at weight 10, which makes 840; the
  // feature cells inside are empty.
  EXPECT_EQ(Score().featureSum, 10 * 4 * 7 * 3);
  eng.labelPairs() = {.m_pairedLabelFirst = 1, .m_pairedLabelLast = 2};
  EXPECT_EQ(Score().featureSum, 0);
}

TEST_F(PositionCostTest, Saturates) {
  Measure();
  AddPosition(1);
  features().SetLevelShift(16);
  // With the level shift of 16 the sum goes beyond what a score can hold; it must stay at
  // c_maxScore rather than wrap round.
  AddRasterRect(features(), c_window, 65535);
  EXPECT_THAT(Score(), FieldsAre(c_maxScore, c_maxScore, 0, false));
}

TEST_F(PositionCostTest, GrowsOnlyThePlainFootprintOfTheSamePosition) {
  Measure();
  FillWithPattern();
  const int other = AddPosition(1, {40, 40});
  AddPosition(1);
  // Growing may start from the plain footprint of the scoring before. It must give the freshly
  // expanded total also when that footprint is already grown or belongs to another position.
  const ScoreRequest grown{.variant = c_expandedFootprint, .growPlainFootprint = true};
  const int32_t expanded = Score({.variant = c_expandedFootprint}).total;

  EXPECT_LT(Score().featureSum, expanded);
  EXPECT_EQ(Score(grown).total, expanded);
  EXPECT_EQ(Score(grown).total, expanded) << "not grown a second time";
  RasterScoreTrialPosition(eng, 1, other);
  EXPECT_EQ(Score(grown).total, expanded);
}

TEST_F(PositionCostTest, CountsCoveredCellsInsteadOfSumming) {
  LayOverSomething();
  Score();
  AddRasterRect(labels(), {96, 95, 100, 105}, 3);
  StartOverlapCount(eng);
  EXPECT_EQ(Score().total, 0);
  StopOverlapCount(eng);
  // Covered cells count once whatever their value: 55 in the rectangle and the one at column 111,
  // so 56. The overlap count of 256 from the earlier score stays untouched.
  EXPECT_DOUBLE_EQ(OverlapCountPercent(eng), 100.0 * (5 * 11 + 1) / c_osloCellCount);
  EXPECT_EQ(eng.scoreState().g_overlapCount, 256);
}

TEST_F(PositionCostTest, IncludesTheLeader) {
  map.pointClass().SetBox({.type = PondraEngine::BoxType::SimpleCallout, .calloutSize = 4});
  Measure();
  AddPosition(1, {150, 100.5});
  Chosen().ftrAnchor.Edit() = {10, 100};
  AddRasterRect(features(), {50, 1, 50, 200}, 1);
  AddRasterRect(labels(), {60, 1, 60, 200}, 1);

  const PositionCost leader = RasterScoreCallout(eng, 1, 1);
  // The leader runs left from the label across the filled columns 50 and 60 and covers nine cells
  // of each; the other variants cover one or five. The label itself stands on empty cells, so the
  // Rasters total below is the leader's alone.
  EXPECT_EQ(leader.featureSum, 9);
  EXPECT_EQ(leader.labelSum, 9 * 256);
  EXPECT_EQ(RasterScoreCallout(eng, 1, 1, c_expandedFootprint).featureSum, 1);
  EXPECT_EQ(RasterScoreCallout(eng, 1, 1, 3).featureSum, 5);
  EXPECT_EQ(Score({.mode = ScoreMode::Rasters}).total, 9 + 10 * 9 * 256);

  // A weight of 0 drops the leader's label sum altogether, while its feature sum of 9 remains.
  eng.scoreState().m_calloutOverlapWeight = 0;
  EXPECT_THAT(Score({.mode = ScoreMode::Rasters}), FieldsAre(9, 9, 0, false));
}

// A leader to an anchor 20000 columns left of the 200-column window and 30 rows up is taken in thousands of bands
// there. Scored without a cut-off, its bands off the map are priced at once (and kept for the next scoring); a scan
// whose cut-off cannot be passed takes them one by one, and the sums must be the same.
TEST_F(PositionCostTest, PricesALeaderFarOffTheMapAsItsBandsOneByOne) {
  map.pointClass().SetBox({.type = PondraEngine::BoxType::SimpleCallout, .calloutSize = 4});
  Measure();
  FillWithPattern();
  AddRasterRect(labels(), {1, 90, 120, 110}, 1);
  AddPosition(1, {150, 100.5});
  Chosen().ftrAnchor.Edit() = {-20'000, 130};

  const auto scan = [&](const ScanRule& rule) {
    const LeaderFootprint leader = BuildLeaderFootprint(eng, 1, 1);
    SpanCosts costs(eng, 1, rule);
    leader.ForEachSegmentBox([&](const Quad& segment) { costs.ScoreQuadOnRaster(segment); });
    return costs.Cost();
  };
  const PositionCost oneByOne = scan({.mode = ScoreMode::Rasters, .cutoff = c_maxScore});
  // At least one cell of weight 10 in each of some 20,000 columns proves that the leader is really
  // priced off the map.
  EXPECT_GT(oneByOne.featureSum, 10 * 20'000);
  for (int round = 1; round <= 2; ++round) {
    const PositionCost atOnce = scan({});
    EXPECT_EQ(atOnce.featureSum, oneByOne.featureSum) << "round " << round;
    EXPECT_EQ(atOnce.labelSum, oneByOne.labelSum) << "round " << round;
  }
}

}  // namespace
}  // namespace pondra
