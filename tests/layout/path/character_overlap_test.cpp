#include "layout/path/character_overlap.h"

#include <cmath>

#include "engine/records/current_label_state.h"
#include "engine/records/laid_words.h"
#include "layout/path/chord_cells.h"
#include "support/curved_text_fixture.h"
#include "text/line_directions.h"

namespace pondra {
namespace {

TEST(CellTrimming, TakesKerningSidesAndWhatStandsOffTheStreet) {
  const LabelCharRecord glyph{.relativeLower = -0.3, .relativeUpper = 1.4, .clampedKerning = -20.0};
  struct Case {
    KernedEnd end;
    CellTrim trim;
    Envelope expected;
  };
  for (const Case& test :
       std::initializer_list<Case>{{KernedEnd::Keep, {TrimMode::SidesOnly, 0.1, 10, 2}, {1, -3, 9, 14}},
                                   {KernedEnd::Trim, {TrimMode::SidesOnly, 0.1, 10, 2}, {0.8, -3, 7.2, 14}},
                                   {KernedEnd::Keep, {TrimMode::OnStreet, 0, 10, 12}, {0, -1, 10, 11.5}},
                                   {KernedEnd::Keep, {TrimMode::OnStreet, 0, 10, 20}, {0, -3, 10, 14}},
                                   {KernedEnd::Keep, {TrimMode::OtherStreetForm, 0, 10, 2}, {0, 0, 10, 11}},
                                   {KernedEnd::Keep, {TrimMode::OtherStreetForm, 0, 10, 3.5}, {0, -3, 10, 11}}}) {
    const Quad trimmed = ShrinkCharacterCell(QuadFromEnvelope({0, -3, 10, 14}), glyph, test.end, test.trim);
    EXPECT_THAT(trimmed[0], IsAt(LowerLeft(test.expected)));
    EXPECT_THAT(trimmed[2], IsAt(UpperRight(test.expected)));
  }
}

class CharacterOverlap : public CurvedTextFixture {
 protected:
  /// At 50 percent the corner lies between the second and the third character.
  void SetUp() override { MeasureLineLabel({{100, 100}, {200, 100}, {200, 200}}, u"Oslo"); }
};

TEST_F(CharacterOverlap, ACharacterBehindACornerMovesOnUntilItIsClear) {
  const int ipos = AddCurvedPosition(50);
  ASSERT_TRUE(Lay(ipos));
  EXPECT_TRUE(LabelCharactersOverlap(eng, c_label, ipos));

  Position(ipos).shiftOvlChrsRqd = true;
  ASSERT_TRUE(Lay(ipos));
  EXPECT_FALSE(LabelCharactersOverlap(eng, c_label, ipos));
  EXPECT_TRUE(Position(ipos).shiftOvlChrsRqd);
  EXPECT_NEAR(eng.layout().g_maxCharTurn, 90.0, 1e-6);
  // Its glyph, 0.6 within its cell, must clear the top of the second at 104; the search is exact to 8 percent of 6.
  EXPECT_THAT(CellStart(3).y, testing::AllOf(testing::Ge(103.4), testing::Lt(103.4 + 0.48)));
  EXPECT_NEAR(CellStart(4).y, CellStart(3).y + 6.0, 1e-9);
}

TEST_F(CharacterOverlap, AStraightStretchNeedsNoShifting) {
  const int ipos = AddCurvedPosition(25);
  Position(ipos).shiftOvlChrsRqd = true;
  ASSERT_TRUE(Lay(ipos));
  EXPECT_FALSE(Position(ipos).shiftOvlChrsRqd);
  EXPECT_FALSE(LabelCharactersOverlap(eng, c_label, ipos));

  eng.corners().Resize(12);
  EXPECT_TRUE(LabelCharactersOverlap(eng, c_label, ipos));
}

TEST_F(CharacterOverlap, ACharacterWithoutWidthStaysWhereItIs) {
  const int ipos = AddCurvedPosition(50);
  ASSERT_TRUE(Lay(ipos));
  for (const double width : {0.0, -6.0}) {
    EXPECT_EQ(ShiftOverlappingCharacter(eng, c_label, ipos, {1, 2, 8, width}, 50.0), 50.0);
  }
}

TEST_F(CharacterOverlap, AStartThatIsNoNumberIsGivenBackAtOnce) {
  const int ipos = AddCurvedPosition(50);
  ASSERT_TRUE(Lay(ipos));
  const Point2D laid = CellStart(3);
  EXPECT_TRUE(std::isnan(ShiftOverlappingCharacter(eng, c_label, ipos, {1, 2, 8, 6.0}, std::nan(""))));
  EXPECT_EQ(CellStart(3), laid);
}

/// A corner in the middle of a path 2^53 long, where lengths are whole numbers. The tolerance of the search, 8
/// percent of a width of 6, is 5.3e-15 percent, and the next percentage after 50 lies 7.1e-15 further on.
class CharacterShiftOnALongPath : public CurvedTextFixture {
 protected:
  static constexpr double c_leg = 0x1p52;
  void SetUp() override { MeasureLineLabel({{-c_leg, 0}, {0, 0}, {0, c_leg}}, u"Oslo"); }
};

TEST_F(CharacterShiftOnALongPath, EndsAtTheFirstFreeStepOfThePercentage) {
  const int ipos = AddCurvedPosition(50);
  ASSERT_TRUE(Lay(ipos));
  // At this length the chord of the second character ends a little past the corner; it is put back before it.
  eng.corners().SetCellAt(4, QuadFromEnvelope({-6, -6, 0, 4}));
  EXPECT_GT(ShiftOverlappingCharacter(eng, c_label, ipos, {1, 2, 8, 6.0}, 50.0), 50.0);
  // The glyph, 0.6 within its cell, clears the top of the second at 4 from 3.4 on: the first whole length past that.
  EXPECT_EQ(CellStart(3).y, 4.0);
}

TEST_F(CharacterOverlap, WordDirectionsChangeOnlyForAListedSplit) {
  const auto directionsFor = [&](int16_t numWords, int8_t splId) {
    const int ipos = AddCurvedPosition(50, splId);
    Position(ipos).layout.Edit().numWords = numWords;
    SetStackedLineDirections(eng, c_label, ipos);
    const auto& directions = eng.laidWords().StackedLineDirections;
    return std::array<int, 3>{directions[1], directions[2], directions[3]};
  };
  EXPECT_THAT(directionsFor(3, 2), testing::ElementsAre(1, 1, -1));
  EXPECT_THAT(directionsFor(2, 0), testing::ElementsAre(1, -1, -1));
  EXPECT_THAT(directionsFor(2, 2), testing::ElementsAre(1, -1, -1));
  EXPECT_THAT(directionsFor(9, 0), testing::ElementsAre(1, -1, -1));
}

}  // namespace
}  // namespace pondra
