#include "positions/street/passes/pair_selection.h"

#include "positions/street/passes/relay_parts.h"
#include "support/ranking_fixture.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {
namespace {

using namespace testing;

constexpr Point2D c_free{100, 100};
constexpr Point2D c_alsoFree{200, 100};
constexpr Point2D c_onRoad{100, 300};

// Before the first pass the words of a candidate stay where they are.
constexpr int c_passWithoutShift = 0;

/// The selectors go by the positions alone, so a point label shows them as well as a street label does.
class StreetSelectors : public RankingFixture {
 protected:
  struct Candidate {
    Point2D centre;
    int8_t rank = 0;
    int32_t geomScore = 0;
  };

  void Arrange() {
    map.AddPoint({20, 20}, u"Oslo");
    map.AddLine({{10, 300}, {490, 300}}).SetWeight(100);
    Prepare();
  }

  void Offer(const std::vector<Candidate>& candidates) {
    LabelObject(eng, c_label).ClearTrialPositions();
    for (const Candidate& candidate : candidates) {
      TrialPosition& position = AddPositionTo(c_label, candidate.centre);
      position.geomRank = candidate.rank;
      position.geomScore = candidate.geomScore;
    }
  }

  /// The choices of the single-score selector and of the two-score one.
  std::vector<int> Choices(StopMode stop, int best = 1) {
    return {SelectBestPositionByRank(eng, c_label, best),
            SelectBestPositionWithPartShift(eng, stop, c_passWithoutShift, c_label, best)};
  }
};

TEST_F(StreetSelectors, GoByRasterScoreThenGeomScoreThenOrder) {
  Arrange();
  Offer({{c_onRoad}, {c_free, 0, 20}, {c_alsoFree, 0, 10}, {c_free, 0, 10}});
  EXPECT_THAT(Choices(StopMode::AtFirstRank), Each(3));
  EXPECT_THAT(Choices(StopMode::WhenClear), Each(3));
  EXPECT_EQ(eng.abbreviation().g_textHoldLabel, 0);
}

TEST_F(StreetSelectors, GoOnToAWorseRankOnlyWhenAskedOrWhenNothingIsUsable) {
  Arrange();
  Offer({{c_onRoad}, {c_free, 2}});
  // Covering the road still counts as usable.
  EXPECT_THAT(Choices(StopMode::AtFirstRank), ElementsAre(1, 1));
  EXPECT_THAT(Choices(StopMode::WhenClear), ElementsAre(1, 2));
}

TEST_F(StreetSelectors, WithoutACandidateKeepOrSeedTheChoice) {
  Arrange();
  EXPECT_THAT(Choices(StopMode::WhenClear, 0), Each(0));

  Offer({{c_free, 4, 30}, {c_onRoad, 7, 10}});
  EXPECT_THAT(Choices(StopMode::WhenClear, 2), Each(2));
  EXPECT_THAT(Choices(StopMode::WhenClear, 0), Each(1));
  // The seed has the least geomScore, and was brought to the front.
  EXPECT_EQ(Position(1).cnt, c_onRoad);
}

TEST_F(StreetSelectors, APositionRunsPastTheStreetsEndsWhenItsOverrunIsPositive) {
  Arrange();
  EXPECT_FALSE(HasOverrunTrialPosition(eng, c_label));
  for (const auto& [overruns, expected] :
       {std::pair(std::vector<int8_t>{0, -1}, false), std::pair(std::vector<int8_t>{0, -1, 3}, true)}) {
    Offer({});
    for (const int8_t overrun : overruns) AddPositionTo(c_label, c_free).layout.Edit().ovrId = overrun;
    EXPECT_EQ(HasOverrunTrialPosition(eng, c_label), expected);
  }
}

}  // namespace
}  // namespace pondra
