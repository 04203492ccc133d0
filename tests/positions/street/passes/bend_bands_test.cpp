#include "positions/street/passes/bend_bands.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <optional>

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

}  // namespace
}  // namespace pondra
