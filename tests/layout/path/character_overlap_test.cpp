#include "layout/path/character_overlap.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/paths/chord_cursor.h"
#include "engine/paths/working_path_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/layout_state.h"
#include "engine/records/shifted_characters.h"
#include "engine/run/run_state.h"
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

/// What moving a character on leaves behind, as bits: where it starts, its cell, the chord cursor, the failure flag
/// and the measured overrun.
std::vector<uint64_t> ShiftOutcome(const Eng& eng, double start) {
  const ChordCursor& cursor = eng.chordCursor();
  const LayoutControl& layout = eng.layout();
  std::vector<uint64_t> bits{std::bit_cast<uint64_t>(start)};
  for (const Point2D corner : eng.corners().CellAt(8).corners) {
    bits.insert(bits.end(), {std::bit_cast<uint64_t>(corner.x), std::bit_cast<uint64_t>(corner.y)});
  }
  for (const PathPlace& place : {cursor.g_chordStart, cursor.g_chordEnd}) {
    bits.insert(bits.end(), {std::bit_cast<uint64_t>(place.point.x), std::bit_cast<uint64_t>(place.point.y),
                             static_cast<uint64_t>(place.segment), std::bit_cast<uint64_t>(place.distance)});
  }
  bits.insert(bits.end(), {static_cast<uint64_t>(cursor.searchHint), layout.g_geometryFailed,
                           std::bit_cast<uint64_t>(layout.g_measuredOverrun)});
  return bits;
}

/// A search is kept with all that it leaves behind, and given again for the same inputs. Each case is searched as
/// usual, plainly and as usual again; most differ from the one before in one input only, which the kept search of that
/// one must not answer for.
TEST_F(CharacterOverlap, AKeptShiftLeavesWhatThePlainSearchLeaves) {
  const int ipos = AddCurvedPosition(50);
  ASSERT_TRUE(Lay(ipos));
  const Quad laid = eng.corners().CellAt(8);
  const Quad before = eng.corners().CellAt(4);
  const Quad nearOrigin = QuadFromEnvelope({-2, 0, 4, 6});
  const Quad beforeOrigin = QuadFromEnvelope({-6, -6, 0, 4});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double huge = 0x1p500;
  const double tiny = 0x1p-500;
  const std::vector<Point2D> corner{{100, 100}, {200, 100}, {200, 200}};
  const std::vector<Point2D> turnedBack{{100, 100}, {200, 100}, {200, 100}, {200, 100}, {150, 150}};
  const std::vector<Point2D> shortLeg{{100, 100}, {200, 100}, {200, 101}};
  const std::vector<Point2D> hugeRepeats{{-0x1p60, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0x1p60}};
  Quad moved = laid;
  TranslateQuad(moved, {0.5, 0});
  struct Case {
    const char* what;
    std::vector<Point2D> path;
    double start;
    Quad cell;
    Quad neighbour;
    double allowance;  ///< How far the character may run past an end.
    bool check;        ///< Whether running past it fails.
    double overrunBefore;
    Point2D chordEndBefore;
    double width = 6;
    int hintBefore = 1;  ///< The segment, from 0, at which the cursor's next search starts.
  };
  const Point2D noChord{};
  const Point2D otherChord{7, 8};
  //  what, path, start, cell, neighbour, allowance, check, overrun before, chord end before
  const std::vector<Case> cases{
      {"at a corner", corner, 50, laid, before, 0, false, 0, noChord},
      {"with a larger overrun before", corner, 50, laid, before, 0, false, 1e9, noChord},
      {"with an overrun before that is no number", corner, 50, laid, before, 0, false, nan, noChord},
      {"with an infinite overrun before", corner, 50, laid, before, 0, false, inf, noChord},
      {"on a line written again, with repeated vertices", turnedBack, 50, laid, before, 0, false, nan, noChord},
      {"past the end, as far as allowed", shortLeg, 99.5, laid, before, 1000, true, 0, noChord},
      {"past the end, where that fails", shortLeg, 99.5, laid, before, 0, true, 0, noChord},
      {"from another cell, where that fails", shortLeg, 99.5, moved, before, 0, true, 0, noChord},
      {"from beyond the end", shortLeg, 102, laid, before, 0, true, -1, noChord},
      {"from beyond the end, after another chord", shortLeg, 102, laid, before, 0, true, -1, otherChord},
      {"on a huge line", {{-huge, 0}, {0, 0}, {0, huge}}, 50, nearOrigin, beforeOrigin, 0, false, 0, noChord},
      {"on a tiny line", {{-tiny, 0}, {0, 0}, {0, tiny}}, 50, nearOrigin, beforeOrigin, 1000, false, 0, noChord},
      // Lengths near 2^60 are multiples of 256, so the least length counts as none and a place at the corner, 50
      // percent, lies on every segment that ends there. The first laying, one percent on, is there: it takes the
      // first of those from the segment at which the cursor's search starts, and one of no length fails.
      {"at a corner of repeated vertices on a huge line", hugeRepeats, 49, nearOrigin, beforeOrigin, 0, false, 0,
       noChord, 0x1p58, 0},
      {"there, with the cursor's search starting at a corner vertex", hugeRepeats, 49, nearOrigin, beforeOrigin, 0,
       false, 0, noChord, 0x1p58, 1},
      // It never overlaps, so nothing is searched or kept.
      {"beside a neighbour that is no number", corner, 50, laid, QuadFromEnvelope({nan, 0, 1, 1}), 0, false, 0,
       noChord},
  };

  Polyline& path = eng.workingPaths().slots[1];
  const auto numKept = [&] {
    int count = 0;
    eng.layout().shiftedCharacters->entries().Find([&](const auto&) { return ++count < 0; });
    return count;
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    if (path.points() != test.path) path.MutablePoints() = test.path;
    const auto shift = [&](bool plain) {
      eng.runState().m_plain = plain;
      eng.corners().SetCellAt(4, test.neighbour);
      eng.corners().SetCellAt(8, test.cell);
      eng.chordCursor() = {
          .g_chordStart = {{-1, -2}, 5, 3}, .g_chordEnd = {test.chordEndBefore, 6, 4}, .searchHint = test.hintBefore};
      LayoutControl& layout = eng.layout();
      layout.g_recordGeometryFailure = test.check;
      layout.g_geometryFailed = false;
      layout.g_measuredOverrun = test.overrunBefore;
      const PathCharacter character{
          .slot = 1, .index = 2, .cornerOffset = 8, .width = test.width, .overrun = test.allowance};
      return ShiftOutcome(eng, ShiftOverlappingCharacter(eng, c_label, ipos, character, test.start));
    };
    const std::vector<uint64_t> usual = shift(false);
    const int kept = numKept();
    const std::vector<uint64_t> plain = shift(true);
    EXPECT_EQ(usual, plain);
    EXPECT_EQ(shift(false), plain);
    EXPECT_EQ(numKept(), kept);
  }
  // The second to the fourth case are served by the search of the first; the last is never kept.
  EXPECT_EQ(numKept(), std::ssize(cases) - 4);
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
