#include "positions/street/passes/bend_bands.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <optional>

#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "raster/features/feature_raster.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using testing::ElementsAre;

void SetRun(std::array<bool, PercentMasks::c_numPercents>& mask, int first, int last) {
  for (int percent = first; percent <= last; ++percent) mask[percent] = true;
}

void SetEach(std::array<bool, PercentMasks::c_numPercents>& mask, std::initializer_list<int> percents) {
  for (const int percent : percents) mask[percent] = true;
}

TEST(BendBands, SweepFromTheMiddleOutwards) {
  EXPECT_THAT(SweepPercentages(10), ElementsAre(50, 40, 60, 30, 70, 20, 80, 10, 90, 0, 100));
  EXPECT_EQ(SweepPercentages(1).size(), 101u);
  // 48 does not divide 50: the sweep stops short of both ends.
  EXPECT_THAT(SweepPercentages(48), ElementsAre(50, 2, 98));
  EXPECT_THAT(SweepPercentages(60), ElementsAre(50));
}

TEST(BendBands, TakeThePlaceWhoseClearRunReachesFurthestOnItsShorterSide) {
  struct Case {
    const char* name;
    std::pair<int, int> clearRun;
    std::initializer_list<int> inBand;
    std::initializer_list<int> alsoClear;
    std::optional<int> chosen;
  };
  const Case cases[] = {
      // 49 has runs of 3 and 12, 58 of 12 and 3: the lower one wins the tie.
      {"tie", {47, 60}, {49, 58}, {}, 49},
      {"centred", {10, 30}, {12, 20, 29}, {}, 20},
      {"at the start", {0, 0}, {0}, {}, 0},
      // After a sweep in steps of 10 every run is 1 long.
      {"coarse sweep", {40, 40}, {40, 60}, {20, 60}, 40},
      {"clear but bent", {40, 60}, {}, {}, std::nullopt},
      {"in the band but covering", {40, 60}, {30, 70}, {}, std::nullopt},
  };
  for (const Case& test : cases) {
    PercentMasks masks;
    SetRun(masks.clear, test.clearRun.first, test.clearRun.second);
    SetEach(masks.clear, test.alsoClear);
    SetEach(masks.inBand, test.inBand);
    EXPECT_EQ(PickCentredFreePercentage(masks), test.chosen) << test.name;
  }
}

TEST(BendBands, AClearStraightStreetTakesItsMiddleOnlyInAFineSweep) {
  // In steps of 10 no two clear places are neighbours, so the first one swept upwards wins.
  for (const auto& [quality, chosen] : {std::pair(1, 0.0f), std::pair(3, 50.0f)}) {
    TestMap map;
    map.SetQuality(quality);
    map.AddStreet({{100, 100}, {400, 100}}, u"Elm Oak");
    Eng& eng = map.RunThrough(ProcessNumber::FilterTrialPositions);
    ASSERT_GE(LabelPositionCount(eng, 1), 1);
    DerasteriseFeature(eng, FeatureRasterMode::EraseInFull, 1, EraseRecord::None);

    EXPECT_EQ(SearchStreetPositionAlongLine(eng, 1), 1);
    EXPECT_EQ(ChosenPosition(eng, 1), 1);
    const TrialPosition& position = PositionAt(eng, 1, 1);
    EXPECT_EQ(position.psnId, chosen);
    EXPECT_EQ(position.offId, 0);
    EXPECT_EQ(position.crvId, 1);
    EXPECT_EQ(position.zoneId, 1);
    EXPECT_EQ(position.splId, 0);
    EXPECT_TRUE(position.shiftOvlChrsRqd);
    EXPECT_EQ(position.rdcFactor, ReductionFactors{});
  }
}

}  // namespace
}  // namespace pondra
