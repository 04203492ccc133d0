/*
 * Checks how street positions are ranked before the choice among them: by bend through
 * CurvedBendRank, and by score through FilterStreetLabelPositions. The fixture stores positions
 * with given scores and reads back the geomRank that the filter wrote into them, in the order in
 * which they were added.
 */
#include "positions/street/generate/street_filters.h"

#include <gmock/gmock.h>

#include <vector>

#include "engine/run/quality_settings.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

TEST(CurvedBendRank, RanksByTheBandOfTheWholeBend) {
  struct Case {
    double bend;
    int rank;
  };
  // A band includes its lower limit: 29.9 still ranks 3 and 30.0 ranks 4, just as 69.9 ranks 5 and
  // 70.0 ranks 6. From 80 on the rank stays at 7.
  for (const Case& test : {Case{0.0, 0}, Case{11.2, 0}, Case{11.268, 3}, Case{29.9, 3}, Case{30.0, 4}, Case{50.0, 5},
                           Case{69.9, 5}, Case{70.0, 6}, Case{80.0, 7}, Case{120.0, 7}}) {
    EXPECT_EQ(CurvedBendRank(test.bend), test.rank) << test.bend;
  }
}

/// A street label with positions whose scores are on the street label's scale.
class StreetFilterTest : public LayoutFixture {
 protected:
  StreetFilterTest() {
    map.AddStreet({{10, 100}, {300, 100}}, u"Elm Street");
    Measure();
  }

  void AddScoredPositions(int crvId, const std::vector<int32_t>& scores) {
    for (const int32_t score : scores) {
      TrialPosition& position = Position(AddPosition());
      position.crvId = static_cast<int8_t>(crvId);
      position.geomScore = score;
    }
  }

  std::vector<int> Ranks() const {
    std::vector<int> ranks;
    for (const TrialPositionHandle& position : LabelObject(eng, c_label).Positions())
      ranks.push_back(position->geomRank);
    return ranks;
  }
};

TEST_F(StreetFilterTest, WithoutItsCurveStepsTheLenientChainRanksByScoreAlone) {
  const std::vector<int32_t> scores = {0, 25000, 30000, 60000, 65531, 70000};
  const std::vector<int> ranks = {0, 0, 1, 2, 3, 7};

  // Curved positions while the quality leaves the curve steps out, and straight ones while it asks for them.
  for (const bool curveSteps : {false, true}) {
    // Without this the second round would also read back the six positions of the first.
    LabelObject(eng, c_label).ClearTrialPositions();
    eng.quality().lqlt_fit = curveSteps;
    eng.quality().lqlt_bend = curveSteps;
    // The curve and the settings are always opposed: curved positions with both steps off, then
    // straight ones with both on. Either way the curve steps do not apply, so both rounds must
    // give the same ranks.
    AddScoredPositions(curveSteps ? 0 : 1, scores);
    FilterStreetLabelPositions(eng, c_label, StreetChain::Lenient, FilterMode::All);
    EXPECT_EQ(Ranks(), ranks);
  }
}

}  // namespace
}  // namespace pondra
