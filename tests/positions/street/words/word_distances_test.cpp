/*
 * Exercises the word distances that placing and shifting a street label work on. A word's base
 * distance runs from the line end it is measured from; writing it adds a correction, and the
 * working pair keeps both the sum and that correction. The baseline is a second pair, saved from
 * the working one, from which moves can start, so it has to be laid before such a move. Saved
 * copies of the rows let distances be changed and then brought back.
 */
#include "positions/street/words/word_distances.h"

#include "engine/paths/working_path_state.h"
#include "engine/records/laid_words.h"
#include "positions/common/part_distances.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

constexpr double c_tolerance = 1e-9;
constexpr double c_pathLength = 100.0;
constexpr int c_curvedRow = 1;

/// Three words on a path of length 100: the first two laid along it, the last against it. Row 1 of the corrections
/// grows with the square of the way, so that reading it from its far end gives another value.
class WordDistancesTest : public LayoutFixture {
 protected:
  static constexpr int c_position = 1;

  void SetUp() override {
    map.AddStreet({{5, 100}, {250, 100}, {495, 100}}, u"Elm Hill Road");
    Measure();
    AddPosition();
    Layout().numWords = 3;
    for (const auto& [word, direction] : {std::pair{1, 1}, {2, 1}, {3, -1}}) {
      // The minus sign makes word 3 count from the far end, so a move towards the line end lowers
      // its base distance.
      eng.laidWords().StackedLineDirections.Set(word, static_cast<int8_t>(direction));
    }
    eng.workingPaths().workingLabel.g_workPathLength = c_pathLength;
    OffsetLengthRow& row = eng.workingPaths().OffsetLengthTable[c_curvedRow];
    // Indexed by thousandths of the path: entry 250 holds 6.25 and entry 1000 holds 100, the whole
    // path length.
    for (int perMille = 0; perMille <= 1000; ++perMille) row[perMille] = perMille * perMille * 1e-4;
  }

  TrialPositionTextLayout& Layout() { return Position(c_position).layout.Edit(); }
  double Base(int word) { return GetPartBaseDist(Position(c_position), word); }

  /// Writes the words at these base distances, without corrections, and makes that their baseline.
  void LayBaseline(std::initializer_list<double> distances) {
    int word = 0;
    for (const double distance : distances) WritePartAtBaseDist(eng, c_label, c_position, ++word, distance);
    SavePartDist1(Position(c_position));
    SavePartDist2(Position(c_position));
  }
};

TEST_F(WordDistancesTest, CorrectionReadsTheRowOfTheEndClassByDirection) {
  struct Case {
    int word;
    int endClass;
    double distance;
    CorrectionForm form;
    double expected;
  };
  // Distances are turned into whole thousandths and held between 0 and 1000: 250.0 reads entry
  // 1000, -5.0 reads entry 0, and a third of the path reads entry 333. Word 3 runs backwards, so
  // 25.0 reads entry 750, which is 56.25, and takes it from 100 to give 43.75. The Forward form
  // ignores the direction and reads entry 250.
  const Case cases[] = {
      {1, 0, 50.0, CorrectionForm::ByDirection, 0.0},
      {1, c_curvedRow, 25.0, CorrectionForm::ByDirection, 6.25},
      {1, c_curvedRow, 100.0, CorrectionForm::ByDirection, 100.0},
      {1, c_curvedRow, 250.0, CorrectionForm::ByDirection, 100.0},
      {1, c_curvedRow, -5.0, CorrectionForm::ByDirection, 0.0},
      {1, c_curvedRow, 100.0 / 3.0, CorrectionForm::ByDirection, 333 * 333 * 1e-4},
      {3, c_curvedRow, 25.0, CorrectionForm::ByDirection, 100.0 - 56.25},
      {3, c_curvedRow, 0.0, CorrectionForm::ByDirection, 0.0},
      {3, c_curvedRow, 100.0, CorrectionForm::ByDirection, 100.0},
      {3, c_curvedRow, 25.0, CorrectionForm::Forward, 6.25},
  };
  for (const Case& c : cases) {
    eng.laidWords().g_wordEndClass.Set(c.word, c.endClass);
    EXPECT_NEAR(PartOffsetCorrection(eng, c_label, c_position, c.word, c.distance, c.form), c.expected, c_tolerance)
        << "word " << c.word << " class " << c.endClass << " at " << c.distance;
  }
}

TEST_F(WordDistancesTest, AWordIsWrittenWithItsCorrection) {
  eng.laidWords().g_wordEndClass.Set(3, c_curvedRow);
  Position(c_position).shiftOvlChrsRqd = false;
  WritePartAtBaseDist(eng, c_label, c_position, 2, 40.0);
  WritePartAtBaseDist(eng, c_label, c_position, 3, 25.0);

  EXPECT_EQ(GetPartDist1(Position(c_position), 2), 40.0);
  EXPECT_EQ(GetPartDist2(Position(c_position), 2), 0.0);
  // The sum is stored whole with the correction beside it, which is how the base distance of 25
  // can be recovered.
  EXPECT_NEAR(GetPartDist1(Position(c_position), 3), 25.0 + 43.75, c_tolerance);
  EXPECT_NEAR(GetPartDist2(Position(c_position), 3), 43.75, c_tolerance);
  EXPECT_NEAR(Base(3), 25.0, c_tolerance);
  EXPECT_TRUE(Position(c_position).shiftOvlChrsRqd);
}

TEST_F(WordDistancesTest, ShiftsMoveEveryWordTowardsTheLineEndAndAddUpOnlyFromTheWorkingDistances) {
  LayBaseline({10.0, 30.0, 20.0});

  ShiftPartDists(eng, c_label, c_position, 1, 3, 2.0, ShiftStart::Baseline);
  EXPECT_EQ(Base(1), 12.0);
  EXPECT_EQ(Base(2), 32.0);
  EXPECT_EQ(Base(3), 18.0);

  // Starts from the 32 and 18 just laid, and leaves word 1, outside the range, at 12.
  ShiftPartDists(eng, c_label, c_position, 2, 3, 2.0, ShiftStart::Current);
  EXPECT_EQ(Base(1), 12.0);
  EXPECT_EQ(Base(2), 34.0);
  EXPECT_EQ(Base(3), 16.0);

  ShiftPartDists(eng, c_label, c_position, 1, 3, 5.0, ShiftStart::Baseline);
  EXPECT_EQ(Base(2), 35.0);

  // The range may be given backwards; a zero shift from the baseline then puts all three words
  // back on it.
  ShiftPartDists(eng, c_label, c_position, 3, 1, 0.0, ShiftStart::Baseline);
  EXPECT_EQ(Base(1), 10.0);
  EXPECT_EQ(Base(2), 30.0);
  EXPECT_EQ(Base(3), 20.0);
}

TEST_F(WordDistancesTest, OneWordMovesFromItsBaselineAndAPairByItsBaseDistance) {
  LayBaseline({10.0, 30.0, 20.0});
  ShiftPartDists(eng, c_label, c_position, 1, 3, 2.0, ShiftStart::Baseline);

  // Counted from the baseline of 20, not from the 18 that the shift left, so 4 gives 16 and 0
  // undoes the move.
  ShiftPartDist(eng, c_label, c_position, 3, 4.0);
  EXPECT_EQ(Base(3), 16.0);
  ShiftPartDist(eng, c_label, c_position, 3, 0.0);
  EXPECT_EQ(Base(3), 20.0);
  EXPECT_EQ(Base(1), 12.0);

  // Unlike a shift, a pair's offsets go by the end that each word is measured from.
  PlacePartPair23(eng, c_label, c_position, 2.0, 2.0);
  // The word outside the pair returns to its baseline, losing the 12 it had.
  EXPECT_EQ(Base(1), 10.0);
  EXPECT_EQ(Base(2), 32.0);
  EXPECT_EQ(Base(3), 22.0);

  PlacePartPair12(eng, c_label, c_position, -1.0, 3.0);
  EXPECT_EQ(Base(1), 9.0);
  EXPECT_EQ(Base(2), 33.0);
  EXPECT_EQ(Base(3), 20.0);

  // Moves the working distances away, so that the next call shows that a pair starts from the
  // baseline.
  ShiftPartDists(eng, c_label, c_position, 1, 3, 7.0, ShiftStart::Current);
  PlacePartPair12(eng, c_label, c_position, 0.0, 0.0);
  EXPECT_EQ(Base(1), 10.0);
  EXPECT_EQ(Base(2), 30.0);
  EXPECT_EQ(Base(3), 20.0);
}

TEST_F(WordDistancesTest, FreeRoomMovesEachWordByTheRoomAtItsOwnEnd) {
  LayBaseline({10.0, 30.0, 20.0});
  // With the directions reset, the last word still takes the finish room, so its end does not
  // depend on them.
  eng.laidWords().StackedLineDirections.Reset();
  Layout().freeStart = 0.0f;
  Layout().freeFinish = 4.0f;

  AddFreeRoomToPartDists(eng, c_label, c_position);
  EXPECT_EQ(GetPartDist1(Position(c_position), 1), 10.0);
  EXPECT_EQ(GetPartDist1(Position(c_position), 2), 30.0);
  EXPECT_EQ(GetPartDist1(Position(c_position), 3), 24.0);
  EXPECT_EQ(GetPartDist2(Position(c_position), 3), 0.0);

  Layout().freeStart = 3.0f;
  // The room is added to the working distances, so repeated calls add up: word 3 goes from 20 to
  // 24 and then to 28.
  AddFreeRoomToPartDists(eng, c_label, c_position);
  EXPECT_EQ(GetPartDist1(Position(c_position), 1), 13.0);
  EXPECT_EQ(GetPartDist1(Position(c_position), 3), 28.0);
}

TEST_F(WordDistancesTest, BaselineCopiesNestAndTheWorkingCopyIsOverwritten) {
  LayBaseline({1.0, 2.0, 3.0});
  SavePartDist3Row(eng, c_label, c_position);
  SavePartDist4Row(eng, c_label, c_position);
  LayBaseline({4.0, 5.0, 6.0});
  SavePartDist3Row(eng, c_label, c_position);
  LayBaseline({7.0, 8.0, 9.0});

  RestorePartDist3Row(eng, c_label, c_position);
  EXPECT_EQ(GetPartDist3(Position(c_position), 2), 5.0);
  RestorePartDist3Row(eng, c_label, c_position);
  EXPECT_EQ(GetPartDist3(Position(c_position), 2), 2.0);
  // Restores take the copies in reverse order; a third one, with only two saved, leaves the first
  // copy's values in place.
  RestorePartDist3Row(eng, c_label, c_position);
  EXPECT_EQ(GetPartDist3(Position(c_position), 2), 2.0);

  SavePartDist1Row(eng, c_label, c_position);
  WritePartAtBaseDist(eng, c_label, c_position, 2, 50.0);
  // The working row has a single copy: this save replaces the earlier one, so the restore gives 50
  // and not 8.
  SavePartDist1Row(eng, c_label, c_position);
  WritePartAtBaseDist(eng, c_label, c_position, 2, 60.0);
  RestorePartDist1Row(eng, c_label, c_position);
  EXPECT_EQ(GetPartDist1(Position(c_position), 2), 50.0);
}

TEST_F(WordDistancesTest, SaveCopiesHoldTextsOfMoreThanEightWords) {
  constexpr int c_words = 11;
  Layout().numWords = c_words;
  for (int word = 1; word <= c_words; ++word) WritePartAtBaseDist(eng, c_label, c_position, word, 5.0 * word);
  SavePartDist1Row(eng, c_label, c_position);
  SavePartDist2Row(eng, c_label, c_position);
  WritePartAtBaseDist(eng, c_label, c_position, c_words, 0.0);
  RestorePartDist1Row(eng, c_label, c_position);
  RestorePartDist2Row(eng, c_label, c_position);
  EXPECT_EQ(Base(c_words), 55.0);
}

TEST_F(WordDistancesTest, SliceIsTakenFromTheLinesStartForEveryWord) {
  eng.workingPaths().slots[c_basePathSlot] = Polyline({{0, 0}, {200, 0}});
  LayBaseline({10.0, 30.0, 50.0});

  // Both bounds are inclusive. Word 1 lies at 10, and word 3, 50 from the end of the base path of
  // 200, lies at 150; the working path's length of 100 plays no part.
  EXPECT_TRUE(PartsWithinSlice(eng, c_label, c_position, 10.0, 150.0));
  EXPECT_FALSE(PartsWithinSlice(eng, c_label, c_position, 10.001, 150.0));
  EXPECT_FALSE(PartsWithinSlice(eng, c_label, c_position, 10.0, 149.999));

  // With no words nothing can lie outside, even for a slice beyond the end of the line.
  Layout().numWords = 0;
  EXPECT_TRUE(PartsWithinSlice(eng, c_label, c_position, 300.0, 400.0));
}

}  // namespace
}  // namespace pondra
