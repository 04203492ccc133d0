#include "positions/street/passes/bend_bands.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <optional>

#include "engine/records/corner_state.h"
#include "engine/records/layout_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "model/features/feature_tables.h"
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

/// The mean of all the corners of the text that was laid out last.
Point2D MiddleOfCorners(const Eng& eng) {
  const CornerArrays& corners = eng.corners();
  Point2D sum{};
  for (int corner = 1; corner <= corners.Count(); ++corner) sum += corners.Corner(corner);
  return corners.Count() > 0 ? Point2D{sum.x / corners.Count(), sum.y / corners.Count()} : sum;
}

// The search reaches only the later copies of a street's name, which are not laid word by word: their text is centred
// at the position's percentage of the street, so each percentage of a sweep gives its own place.
TEST(BendBands, ACopyOfTheNameStandsAtThePercentageSwept) {
  TestMap map;
  map.AddStreet({{100, 100}, {400, 100}}, u"Elm Oak").AddLabel(u"Elm Oak", map.streetClass());
  Eng& eng = map.RunThrough(ProcessNumber::FilterTrialPositions);
  const int copy = map.LabelNumber(u"Elm Oak") + 1;
  ASSERT_EQ(LabelOrdinalInFeature(eng, copy), 2);
  ASSERT_GE(LabelPositionCount(eng, copy), 1);
  const Path& street = FeatureObject(eng, LabelFeatureIndex(eng, copy)).geometry();
  const Point2D start = street.PointAtDistance(0.0);
  const double length = street.Length();

  for (const double percent : {30.0, 70.0}) {
    SCOPED_TRACE(testing::Message() << percent << " percent");
    PositionAt(eng, copy, 1).psnId = static_cast<float>(percent);
    BuildLabelGeometry(eng, copy, OutlineCase::Placing, 1);
    ASSERT_FALSE(eng.layout().g_geometryFailed);
    ASSERT_EQ(eng.corners().CellCount(), 7);
    // The characters are all as wide, so the middle of their cells is that of the text.
    const Point2D middle = MiddleOfCorners(eng);
    EXPECT_NEAR(middle.x, start.x + percent * 0.01 * length, 0.01 * length);
    EXPECT_NEAR(middle.y, start.y, 0.05 * length);
  }
}

}  // namespace
}  // namespace pondra
