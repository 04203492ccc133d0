/*
 * Checks the scores of curved text: for the shape its characters make, for spread text by its
 * distance from the middle, for the fit of a curve to the line, and for the final ranking. Each
 * test first measures a line, then adds the position to be scored, and feeds the scoring functions
 * by writing corners or fit values straight into the engine. Raw fit scores go to offCrvGeomScore;
 * ranking reads them there and writes the rank to geomScore.
 */
#include "engine/records/layout_state.h"
#include "layout/path/base_path.h"
#include "layout/path/curve_fit_state.h"
#include "positions/line/curved/curve_ranking.h"
#include "positions/line/curved/curved_positions.h"
#include "positions/line/curved/shape_score.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

using testing::ElementsAre;

/// The label of a line of length 200 that has a bend.
class CurveScores : public LayoutFixture {
 protected:
  // The two segments are 100 long each, the second because its sides are 80 and 60. The label must
  // be measured before it is made the current one and its path is extracted.
  void MeasureLine(std::u16string_view text) {
    map.AddLine({{100, 100}, {200, 100}, {280, 160}}, text);
    Measure();
    SelectCurrentLabel(eng, c_label);
    ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
  }

  /// The score of position 1 with cells on these base edges. Its unit of length is 0.8.
  int ShapeScore(const std::vector<std::array<Point2D, 2>>& bases, double overrun = 0.0) {
    eng.corners().Clear();
    for (const auto& [start, end] : bases) {
      // The vector is the base edge turned a quarter to the left, so a cell running to the right
      // stands above its base.
      const Point2D up = ScaleVectorToLength({start.y - end.y, end.x - start.x}, test_font::c_ascent);
      for (const Point2D corner : {start, end, end + up, start + up}) eng.corners().Append(corner);
    }
    // The run is scored from the corners just written and the result goes into position 1, which
    // the test must have added beforehand.
    MeasureCharacterRunDeviation(eng, c_label, 1, overrun);
    return Position(1).geomScore;
  }

  static std::array<Point2D, 2> Level(double x, double y = 0.0) { return {{{x, y}, {x + test_font::c_width, y}}}; }

  // Each position keeps its place in the input as psnId, so a test can tell after sorting where it
  // came from.
  std::vector<int> RanksOf(const std::vector<int>& scores) {
    LabelObject(eng, c_label).ClearTrialPositions();
    for (const int score : scores) {
      const int ipos = AddPosition();
      Position(ipos).fitCurve.Edit().offCrvGeomScore = score;
      Position(ipos).psnId = static_cast<float>(ipos);
    }
    RankPositionsBySortedScore(eng, c_label);
    std::vector<int> ranks;
    for (const auto& position : LabelObject(eng, c_label).Positions()) ranks.push_back(position->geomScore);
    return ranks;
  }
};

TEST_F(CurveScores, OfAShapeCountGapsTurnsOverlapsAndOverrun) {
  MeasureLine(u"ab c");
  AddPosition();
  const auto score = [&](std::array<Point2D, 2> second, double overrun = 0.0) {
    // The last two cells, the space and the "c", lie far off on purpose: they cost nothing, so
    // only the second cell makes the difference.
    return ShapeScore({Level(0), second, Level(30, 30), Level(60, -40)}, overrun);
  };

  EXPECT_EQ(score(Level(6)), 0) << "the next word starts afresh";
  // From the end of the first cell at (6, 0) to (9, 4) is 5, and 5 / 0.8 = 6.25 counts as 6.
  EXPECT_EQ(score(Level(9, 4)), 6) << "a gap of 5";
  // The root of 14.4 is about 3.8, and twice its whole part 3 makes the 6.
  EXPECT_EQ(score({{{6, 0}, {10.8, -3.6}}}), 6) << "a turn and a tilt, each the root of 14.4";
  // The cell starts 1.5 too early: 1.5 / 0.8 = 1.875 counts as 1, and 1.5 of a width of 6 is the
  // quarter that adds 10.
  EXPECT_EQ(score(Level(4.5)), 1 + 10) << "a quarter of the cells overlap";
  EXPECT_EQ(score(Level(1)), 6 + 160);
  EXPECT_EQ(score(Level(6), 50.0), 100 + 3);
  // The part above 100 grows slowly: an overrun eighteen times as long takes it only from 3 to 10.
  EXPECT_EQ(score(Level(6), 900.0), 100 + 10);
  EXPECT_EQ(ShapeScore({}, 50.0), 0);
}

TEST_F(CurveScores, OfAShapeStartAfreshOnTheSecondLine) {
  map.lineClass().Stack();
  MeasureLine(u"ab cd");
  AddSplitPosition(c_justifyLeft);
  EXPECT_EQ(ShapeScore({Level(0), Level(6), Level(0, -12), Level(6, -12)}), 0);
  // The second line starts afresh without cost, but its own gap from 6 to 11 counts: 5 / 0.8 gives
  // 6 again.
  EXPECT_EQ(ShapeScore({Level(0), Level(6), Level(0, -12), Level(11, -12)}), 6);
}

TEST_F(CurveScores, OfSpreadTextGrowAwayFromTheMiddle) {
  MeasureLine(u"Elbe");
  AddPosition();
  const auto score = [&](int percent, double overrun = 0.0) {
    ScoreStretchedCurvedPosition(eng, c_label, percent, 1, overrun);
    return Position(1).geomScore;
  };
  // A braced list is evaluated from left to right, so each call may overwrite position 1 after the
  // one before has been read. The distances from 50 percent are 0, 2, 4, 6, 8, 10, 15 and 45.
  const std::vector scores = {score(50), score(48), score(54), score(44), score(58), score(60), score(35), score(5)};
  EXPECT_THAT(scores, ElementsAre(0, 8, 16, 26, 38, 50, 100, 150));
  // 52 lies as far from the middle as 48 and costs the same 8; the overrun is added to it.
  EXPECT_EQ(score(52, 25.0), 8 + 3);
  EXPECT_EQ(score(50, 201.0), 20);
}

TEST_F(CurveScores, OfAFitDependOnWhichWayTheLineBulges) {
  MeasureLine(u"Elbe");  // Its area is 192.
  AddPosition();
  CurveFit& fit = eng.curveFit();
  fit.g_fitChordLength = 100.0;
  fit.g_lineChordArea = 12.0;
  fit.g_fitCurveArea = 10.0;
  eng.layout().g_maxCharTurn = 10.0;
  constexpr int c_roughness = 10 * 10 + 4;

  struct Case {
    double towards;
    double away;
    int score;
  };
  // The cases step across the limits. With nothing on the other side 50 still passes and 51 does
  // not; with -5 there, the limit falls to 25. On the other side alone, -10 passes and -11 does
  // not.
  for (const Case each : std::initializer_list<Case>{{0, 0, 0},
                                                     {0.5, 0, c_roughness + 100},
                                                     {0, -10, c_roughness + 100},
                                                     {0, -11, 65531},
                                                     {0, -21, 65535},
                                                     {50, 0, c_roughness},
                                                     {51, 0, 65531},
                                                     {10, -5, c_roughness + 100},
                                                     {25, -5, c_roughness + 50},
                                                     {26, -5, 65531}}) {
    fit.g_fitSideExcursion = each.towards;
    fit.g_fitOtherExcursion = each.away;
    EXPECT_EQ(ScoreCurvedLinePosition(eng, c_label, 1), each.score) << each.towards << ", " << each.away;
    EXPECT_EQ(Position(1).fitCurve->offCrvGeomScore, each.score);
  }

  fit.g_fitSideExcursion = 20.0;
  fit.g_fitOtherExcursion = 0.0;
  fit.g_fitCurveArea = 500.0;
  eng.layout().g_maxCharTurn = 90.0;
  EXPECT_EQ(ScoreCurvedLinePosition(eng, c_label, 1), 10010);
}

TEST_F(CurveScores, AreRankedStablyWithinTheirBands) {
  MeasureLine(u"Elbe");
  // The zeros share rank 0, and from there on each position gets a rank of its own, so the two
  // scores of 400 become 2 and 3. The two highest keep only their low bytes, 251 and 255.
  EXPECT_THAT(RanksOf({400, 65535, 0, 400, 130, 65531, 0}), ElementsAre(0, 0, 1, 2, 3, 251, 255));
  // The two scores of 400 were first and fourth in the input and must stay in that order.
  EXPECT_EQ(Position(4).psnId, 1.0f);
  EXPECT_EQ(Position(5).psnId, 4.0f);
  // A position without rivals ranks 0, however bad its score.
  EXPECT_THAT(RanksOf({65535}), ElementsAre(0));

  std::vector<int> scores(101, 7);
  scores.push_back(30000);
  const std::vector<int> ranks = RanksOf(scores);
  // Ranks of the equal scores count up from 1 and stop at 100, so the hundredth and the last of
  // the 101 share it. The score of 30000 falls into the next band, at 101.
  EXPECT_THAT(std::span(ranks).last(4), ElementsAre(99, 100, 100, 101));
}

}  // namespace
}  // namespace pondra
