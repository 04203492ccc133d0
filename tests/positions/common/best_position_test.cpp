/*
 * Offers hand-made candidate positions to the selectors for points, lines and areas and compares
 * which one each selector picks. Arrange builds a map with a heavy road and one label already in
 * the raster, and must run before Offer, which fills the candidates of a label. The selectors then
 * score those candidates against the raster, so a test steers the outcome by centre, rank and
 * score alone.
 */
#include "positions/common/best_position.h"

#include "engine/labels/label_pair_state.h"
#include "raster/labels/label_raster.h"
#include "support/ranking_fixture.h"
#include "text/measure/box_extents.h"

namespace pondra {
namespace {

using namespace testing;

constexpr Point2D c_free{100, 100};
constexpr Point2D c_alsoFree{200, 100};
constexpr Point2D c_onRoad{100, 300};
// Nine above the road's middle line, where the plain footprint scores no worse than in the open
// but the expanded one does.
constexpr Point2D c_besideRoad{100, 309};
constexpr Point2D c_onLabel{300, 400};
constexpr int c_partner = 2;
constexpr int c_placedLabel = 3;
constexpr int c_pass = 2;

class Selectors : public RankingFixture {
 protected:
  struct Candidate {
    Point2D centre;
    int8_t rank = 0;
    int32_t geomScore = 0;
    float psnId = 0.0f;
  };

  void Arrange() {
    map.pointClass()->SetLabelBuffer(50);
    map.AddPoint({20, 20}, u"Oslo");
    map.AddPoint({40, 20}, u"Moss");
    map.AddPoint({60, 20}, u"Bergen");
    map.AddLine({{10, 300}, {490, 300}}).SetWeight(100);
    Prepare();
    AddPositionTo(c_placedLabel, c_onLabel);
    Lab_AddToRaster(eng, c_placedLabel, 1, c_plainFootprint);
  }

  // Replaces the positions of this label only, so a partner's stay in place. Positions count from
  // 1 in list order, which is what the expected choices refer to, and 0 means no choice.
  void Offer(const std::vector<Candidate>& candidates, int ilab = c_label) {
    LabelObject(eng, ilab).ClearTrialPositions();
    for (const Candidate& candidate : candidates) {
      TrialPosition& position = AddPositionTo(ilab, candidate.centre);
      position.geomRank = candidate.rank;
      position.geomScore = candidate.geomScore;
      position.psnId = candidate.psnId;
    }
  }

  /// The choices of the selectors for points, lines, areas and areas that are labelled like points.
  std::vector<int> ByOneScore(int best = 1) {
    return {SelectBestPointPosition(eng, c_pass, c_label, 3, best), SelectBestLinePosition(eng, c_label, 3, best),
            SelectBestAreaPosition(eng, c_label, 3, best), SelectBestAreaPointPosition(eng, c_pass, c_label, 3, best)};
  }
  // The braces run the four calls from left to right over the same positions, so a selector meets
  // whatever the one before it has changed.
  std::vector<int> ByTwoScores(StopMode stop, int best = 1) {
    return {SelectBestPointPositionByTwoScores(eng, stop, c_pass, c_label, 3, best),
            SelectBestLinePositionByTwoScores(eng, stop, c_label, 3, best),
            SelectBestAreaPositionByTwoScores(eng, stop, c_label, 3, best).best,
            SelectBestAreaPointPositionByTwoScores(eng, stop, c_pass, c_label, 3, best)};
  }
};

TEST_F(Selectors, GoByRasterScoreThenGeomScoreThenOrder) {
  Arrange();
  // Position 1 loses by the road under it, 2 by its score of 20 against 10, and 3 and 4 are equal,
  // so the earlier one wins.
  Offer({{c_onRoad}, {c_free, 0, 20}, {c_alsoFree, 0, 10}, {c_free, 0, 10}});
  EXPECT_THAT(ByOneScore(), Each(3));
  EXPECT_THAT(ByTwoScores(StopMode::AtFirstRank), Each(3));
}

TEST_F(Selectors, TheExpandedFootprintBreaksTies) {
  Arrange();
  Offer({{c_besideRoad}, {c_free}});
  EXPECT_THAT(ByOneScore(), Each(1));
  EXPECT_THAT(ByTwoScores(StopMode::AtFirstRank), Each(2));
}

TEST_F(Selectors, DifferInWhenTheyGoOnToAWorseRank) {
  Arrange();
  Offer({{c_onRoad}, {c_free, 2}});
  // Here only the line selector leaves the road for rank 2. With WhenClear the area-point selector
  // still stays on a road, but below it does leave a label.
  EXPECT_THAT(ByOneScore(), ElementsAre(1, 2, 1, 1));
  EXPECT_THAT(ByTwoScores(StopMode::AtFirstRank), Each(1));
  EXPECT_THAT(ByTwoScores(StopMode::WhenClear), ElementsAre(2, 2, 2, 1));

  Offer({{c_onLabel}, {c_free, 2}});
  EXPECT_THAT(ByTwoScores(StopMode::WhenClear), Each(2));
}

TEST_F(Selectors, WithoutACandidateKeepOrSeedTheChoice) {
  Arrange();
  EXPECT_THAT(ByOneScore(0), Each(0));
  EXPECT_THAT(ByTwoScores(StopMode::WhenClear, 0), Each(0));

  // Ranks 4 and 7 are both beyond the limit of 3, so a choice of 2 is kept. From 0 the choice
  // becomes 1, and that place then holds the position with the lower geomScore, 10 against 30,
  // despite its worse rank.
  Offer({{c_free, 4, 30}, {c_onRoad, 7, 10}});
  EXPECT_THAT(ByOneScore(2), Each(2));
  EXPECT_THAT(ByOneScore(0), Each(1));
  EXPECT_EQ(Position(1).cnt, c_onRoad);
}

// A position chosen with a cost scored to the end is tested for labels under it by that cost, and left laid out as a
// test by scanning leaves it.
TEST_F(Selectors, AChoiceScoredToTheEndTellsWhetherItCoversALabel) {
  Arrange();
  const ScoreRequest labelTest{.mode = ScoreMode::Labels, .cutoff = 0};
  for (const auto& [centre, coversLabel] : {std::pair{c_free, false}, {c_onRoad, false}, {c_onLabel, true}}) {
    Offer({{centre}});
    const ScoredChoice choice = SelectScoredLinePositionByTwoScores(eng, StopMode::AtFirstRank, c_label, 3, 1);
    ASSERT_EQ(choice.ipos, 1);
    ASSERT_TRUE(choice.plainCost);
    EXPECT_EQ(CoversLabelsAsKnown(eng, c_label, 1, *choice.plainCost), coversLabel) << centre.x << " " << centre.y;
    // Taken before the position is scored again, as that lays it out anew and the two layouts have
    // to agree.
    const Envelope laidAsKnown = Position(1).bounds.ToEnvelope();
    EXPECT_EQ(RasterScoreTrialPosition(eng, c_label, 1, labelTest).labelSum > 0, coversLabel);
    EXPECT_EQ(Position(1).bounds.ToEnvelope(), laidAsKnown);
  }

  // Nothing is scored when no position has a rank that may be chosen.
  Offer({{c_free, 5}});
  EXPECT_FALSE(SelectScoredLinePositionByTwoScores(eng, StopMode::AtFirstRank, c_label, 3, 1).plainCost);
}

TEST_F(Selectors, ALabelWithALeaderTakesTheEqualPositionNearestTheCentre) {
  map.pointClass().SetBox({.type = PondraEngine::BoxType::SimpleCallout});
  Arrange();
  // The first three are equal, so going by order would give 1. Position 2 wins because it lies
  // between the others.
  Offer({{c_free}, {c_alsoFree}, {{300, 100}}, {{250, 300}}});
  for (const int pass : {1, 2}) {
    EXPECT_EQ(SelectBestPointPosition(eng, pass, c_label, 3, 1), 2);
    EXPECT_EQ(SelectBestAreaPointPositionByTwoScores(eng, StopMode::AtFirstRank, pass, c_label, 3, 1), 2);
  }

  Offer({{c_onLabel}, {{20, 480}}, {c_alsoFree}});
  Position(3).ftrAnchor.Edit() = {200, 450};  // Across the road.
  EXPECT_EQ(SelectBestPointPosition(eng, 1, c_label, 3, 1), 1) << "the first pass sees no labels";
  EXPECT_EQ(SelectBestPointPosition(eng, 2, c_label, 3, 1), 2);
}

TEST_F(Selectors, APairMovesApartOnlyToGetClearOfALabel) {
  Arrange();
  eng.labelPairs() = {.m_pairedLabelFirst = c_label, .m_pairedLabelLast = c_partner};
  const auto choose = [&] {
    const PairChoice choice = SelectBestAreaPositionByTwoScores(eng, StopMode::AtFirstRank, c_label, 3, 1);
    return std::pair{choice.best, choice.partnerBest};
  };
  Offer({{c_free, 0, 0, 10}, {c_free, 0, 5, 50}});
  EXPECT_THAT(choose(), Pair(1, 0));

  // The pair shares a psnId while it can: at 10 the partner is on the road, so both go to 50,
  // although that costs the first label a geomScore of 5.
  Offer({{c_onRoad, 0, 0, 10}, {c_alsoFree, 0, 0, 50}, {c_alsoFree, 0, 0, 30}}, c_partner);
  EXPECT_THAT(choose(), Pair(2, 2));

  // Now the partner covers a label at 10 and has rank 4 at 50, so no shared place is left and it
  // goes to 30 alone.
  Offer({{c_onLabel, 0, 0, 10}, {c_alsoFree, 4, 0, 50}, {c_alsoFree, 0, 0, 30}}, c_partner);
  EXPECT_THAT(choose(), Pair(1, 3));
}

}  // namespace
}  // namespace pondra
