#include "positions/street/adjust/junction_centring.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/run/quality_settings.h"
#include "engine/store/position_accessors.h"
#include "features/connection/street_map.h"
#include "layout/words/word_spans.h"
#include "positions/common/part_distances.h"
#include "positions/street/adjust/by_overlap.h"

namespace pondra {
namespace {

constexpr int c_label = 1;

/// A street from x = 0 to 300 with junctions at x = 100, where a street leaves to its left, and at x = 200, where one
/// leaves to its right. Its text stands 120 to 160 along it unless a case says otherwise.
class JunctionCentringTest : public testing::Test {
 protected:
  static constexpr TextRooms c_rooms{120.0, 140.0};

  void SetUp() override {
    map.Street({{0, 50}, {100, 50}, {200, 50}, {300, 50}});
    map.Street({{100, 50}, {100, 150}}, u"Oak");
    map.Street({{200, 50}, {200, -50}}, u"Ash");
    eng = &map.Junctions(ConnectionMode::AllVertices);
    LabelObject(*eng, c_label).AddTrialPosition();
  }

  /// The shift for a position with these ids.
  std::optional<double> Shift(int splId, int offId, const TextRooms& rooms = c_rooms, bool reversed = false) {
    TrialPosition& position = PositionAt(*eng, c_label, 1);
    position.splId = static_cast<int8_t>(splId);
    position.offId = static_cast<int8_t>(offId);
    return JunctionCentringShift(*eng, c_label, 1, rooms, reversed);
  }

  StreetMap map;
  Eng* eng = nullptr;
};

TEST_F(JunctionCentringTest, TextIsCentredBetweenTheJunctionsOnItsSide) {
  struct Case {
    const char* name;
    int splId;
    int offId;
    double shift;  ///< The text's middle moves from 140 to 140 + shift.
  };
  const Case cases[] = {
      {"split text: both junctions", 1, 1, 10.0},            // midway between 100 and 200
      {"left side: the street to the left", 0, 1, 60.0},     // between 100 and the end at 300
      {"right side: the street to the right", 0, 2, -40.0},  // between the start at 0 and 200
  };
  for (const Case& c : cases) {
    const std::optional<double> shift = Shift(c.splId, c.offId);
    ASSERT_TRUE(shift) << c.name;
    EXPECT_DOUBLE_EQ(*shift, c.shift) << c.name;
  }
}

TEST_F(JunctionCentringTest, AWorkingPathAgainstTheFeatureMeasuresTheRoomsFromItsOtherEnd) {
  // 130 to 170 along a path from x = 300 to 0 is x = 170 to 130: 30 from either junction.
  EXPECT_FALSE(Shift(1, 1, TextRooms{130.0, 130.0}, true));
  // 110 to 160 is x = 190 to 140: 10 from the junction at 200 and 40 from the one at 100.
  const std::optional<double> shift = Shift(1, 1, TextRooms{110.0, 140.0}, true);
  ASSERT_TRUE(shift);
  EXPECT_DOUBLE_EQ(*shift, 15.0);
}

TEST_F(JunctionCentringTest, AJunctionUnderTheTextKeepsItWhereItIs) {
  EXPECT_FALSE(Shift(1, 1, TextRooms{80.0, 140.0}));
  // The junction at 100 does not bound text on the right side, so nothing stands under that text.
  EXPECT_TRUE(Shift(0, 2, TextRooms{80.0, 140.0}));
}

TEST(JunctionCentring, AStreetWithoutInnerVerticesCentresTheTextOnItsWholeLength) {
  StreetMap map;
  map.Street({{0, 50}, {300, 50}});
  Eng& eng = map.Junctions(ConnectionMode::AllVertices);
  LabelObject(eng, c_label).AddTrialPosition();
  const std::optional<double> shift = JunctionCentringShift(eng, c_label, 1, TextRooms{120.0, 140.0}, false);
  ASSERT_TRUE(shift);
  EXPECT_DOUBLE_EQ(*shift, 10.0);
  EXPECT_FALSE(JunctionCentringShift(eng, c_label, 1, TextRooms{130.0, 130.0}, false));
}

TEST(JunctionCentring, AMoveIsCutIntoTwiceItsStepsWithinFourToSixteen) {
  constexpr double c_step = 2.0;
  const std::pair<double, int> cases[] = {{0.3, 4}, {2.5, 5}, {3.0, 6}, {8.0, 16}, {20.0, 16}, {-20.0, 4}, {-0.3, 4}};
  for (const auto& [steps, fractions] : cases) EXPECT_EQ(CentringFractions(steps * c_step, c_step), fractions) << steps;
}

TEST(JunctionCentring, TextBesideAStreetThatCoversNothingIsCentredBetweenItsJunctions) {
  StreetMap map;
  map.streetClass()->SetPlacementCode(LinePlacementCode::CurvedBeside);
  map.Street({{0, 50}, {100, 50}, {200, 50}, {300, 50}}, u"Elm Road");
  map.Street({{100, 50}, {100, 150}}, u"Oak");
  map.Street({{200, 50}, {200, -50}}, u"Ash");
  Eng& eng = map.Junctions(ConnectionMode::AllVertices);
  eng.quality().lqlt_prt_1 = true;
  TrialPosition& position = LabelObject(eng, c_label).AddTrialPosition();
  position.crvId = 1;
  position.offId = 1;  // Left of the street, the side of the street at 100.
  position.layout.Edit().numWords = 2;
  position.layout.Edit().off = 10.0f;
  // "Elm Road" from 110 to 160 along the street: "Road" is measured from the street's end.
  SetPartDist1(position, 1, 110.0);
  SetPartDist1(position, 2, 140.0);
  SavePartDist1(position);
  SavePartDist2(position);

  AdjustPartsByOverlap(eng, c_label, 1);
  // Bounded by the junction at 100 and the street's end at 300.
  EXPECT_NEAR((GetPartStartDistance(eng, 1) + GetPartEndDistance(eng, 2)) / 2.0, 200.0, 1e-6);
  EXPECT_EQ(GetPartDist3(position, 1), GetPartDist1(position, 1));
}

}  // namespace
}  // namespace pondra
