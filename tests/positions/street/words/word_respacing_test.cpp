#include "positions/street/words/word_respacing.h"

#include <cmath>

#include "engine/engine_options.h"
#include "engine/paths/working_path_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/label_parameters.h"
#include "layout/words/word_spans.h"
#include "positions/common/part_distances.h"
#include "positions/street/words/word_distances.h"
#include "support/layout_fixture.h"
#include "text/line_directions.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

constexpr double c_tolerance = 1e-9;

/// A label of three pieces' worth of words, laid by hand. It is a line label, whose positions are built as straight
/// text, so that the moves are seen apart from the street geometry.
class WordRespacingTest : public LayoutFixture {
 protected:
  static constexpr int c_position = 1;

  void SetUp() override {
    map.AddLine({{5, 100}, {495, 100}}, u"Elm Hill Road");
    Measure();
    AddPosition();
    SelectCurrentLabel(eng, c_label);
    Layout().numWords = 3;
    for (int word = 1; word <= 3; ++word) WritePartAtBaseDist(eng, c_label, c_position, word, 10.0 * word);
  }

  // The widths of words and runs of words that the pieces are measured by.
  static constexpr size_t c_firstWord = 11;
  static constexpr size_t c_secondWord = 12;
  static constexpr size_t c_thirdWord = 13;
  static constexpr size_t c_firstTwoWordsSpaced = 31;

  void SetWidth(size_t entry, double width) { eng.workRecord().SetWordWidth(entry, width); }

  TrialPositionTextLayout& Layout() { return Position(c_position).layout.Edit(); }
  double Base(int word) { return GetPartBaseDist(Position(c_position), word); }

  void ShiftForVariant(int variant) {
    eng.streetPass().g_variantIndex = variant;
    for (int word = 1; word <= 3; ++word) WritePartAtBaseDist(eng, c_label, c_position, word, 10.0 * word);
    ShiftPiecesForVariant(eng, c_label, c_position);
  }
};

TEST_F(WordRespacingTest, VariantsOfTwoPiecesMoveTheShorterByQuartersOfTheDifference) {
  // Pieces [1-2] and [3], of widths 10 and 30: the first moves. Its second word is laid against its path.
  Position(c_position).splId = c_splitInHalves;
  SetWidth(c_firstTwoWordsSpaced, 10.0);
  SetWidth(c_thirdWord, 30.0);
  struct Case {
    int variant;
    double move;
  };
  for (const Case& c : {Case{1, 0.0}, Case{6, 0.0}, Case{2, -10.0}, Case{3, -5.0}, Case{4, 5.0}, Case{5, 10.0}}) {
    ShiftForVariant(c.variant);
    EXPECT_NEAR(Base(1), 10.0 + c.move, c_tolerance) << "variant " << c.variant;
    EXPECT_NEAR(Base(2), 20.0 - c.move, c_tolerance) << "variant " << c.variant;
    EXPECT_NEAR(Base(3), 30.0, c_tolerance) << "variant " << c.variant;
  }

  SetWidth(c_firstTwoWordsSpaced, 40.0);
  ShiftForVariant(2);
  EXPECT_NEAR(Base(1), 10.0, c_tolerance);
  EXPECT_NEAR(Base(3), 30.0 - 5.0, c_tolerance);
}

TEST_F(WordRespacingTest, VariantsOfThreePiecesMoveByTheirWidestPiece) {
  // Pieces [1], [2], [3] of widths 10, 20 (the middle word) and 15; the middle one is widest.
  Position(c_position).splId = c_splitInThree;
  SetWidth(c_firstWord, 10.0);
  SetWidth(c_secondWord, 20.0);
  SetWidth(c_thirdWord, 15.0);
  // What the split adjuster leaves, the middle piece and the last, does not decide: the outer pieces are measured.
  eng.laidWords().g_pieceWidth1 = 20.0;
  eng.laidWords().g_pieceWidth2 = 15.0;

  // Variant 7 is round 1 and step 1: the first piece moves by -2 quarters of 10, the last by -2 quarters of 5.
  ShiftForVariant(7);
  EXPECT_NEAR(Base(1), 10.0 - 5.0, c_tolerance);
  EXPECT_NEAR(Base(2), 20.0, c_tolerance);
  EXPECT_NEAR(Base(3), 30.0 - 2.5, c_tolerance);
  EXPECT_EQ(eng.laidWords().g_pieceWidth1, 10.0);
  EXPECT_EQ(eng.laidWords().g_pieceWidth2, 15.0);

  // With the first piece widest, round 1 moves the middle piece and step 4 the last, by +2 quarters of 15.
  SetWidth(c_firstWord, 30.0);
  ShiftForVariant(10);
  EXPECT_NEAR(Base(1), 10.0, c_tolerance);
  EXPECT_NEAR(Base(2), 20.0 - 5.0, c_tolerance);
  EXPECT_NEAR(Base(3), 30.0 + 7.5, c_tolerance);
}

TEST_F(WordRespacingTest, TextEndsAreNotPulledUnlessTheBorderIsABarrier) {
  for (const int32_t border : {10, 1000, 1001}) {
    eng.options().m_overlapBorder = border;
    PullTextEndsIntoMap(eng, c_label, c_position);
    EXPECT_EQ(Base(1), 10.0);
  }

  eng.options().m_overlapBorder = 1002;
  Position(c_position).splId = c_splitInHalves;
  PullTextEndsIntoMap(eng, c_label, c_position);
  EXPECT_EQ(Base(1), 10.0);
}

TEST_F(WordRespacingTest, TextEndsArePulledInwardsOnlyWhileTheyStayOnThePath) {
  // Text far outside the map stays outside whatever its distances: its ends move by half a width unit per pass until
  // a further step would take them past the path's end.
  eng.options().m_overlapBorder = 1002;
  Position(c_position).cnt = {-5000.0, -5000.0};
  Layout().numWords = 2;
  SetStackedLineDirections(eng, c_label, c_position);
  WritePartAtBaseDist(eng, c_label, c_position, 2, 10.0);
  eng.workingPaths().slots[0] = Polyline({{0, 0}, {100, 0}});
  const double step = 0.5 * Lab_FontWordSpacing(eng, c_label);
  ASSERT_GT(step, 0.0);

  PullTextEndsIntoMap(eng, c_label, c_position);
  const double last = 10.0 + std::ceil((100.0 - step - 10.0) / step) * step;
  EXPECT_NEAR(Base(1), last, 1e-9);
  EXPECT_NEAR(Base(2), last, 1e-9);
  EXPECT_LT(Base(1), 100.0);
}

TEST_F(WordRespacingTest, NothingMovesInShortSplitTextOrInTwoWords) {
  // Nothing moves in split text of three or four words.
  Position(c_position).splId = c_splitInHalves;
  ScorePartLayout(eng, 3, c_label, c_position, WorkRecordLoad::AsLoaded);
  EXPECT_EQ(Base(2), 20.0);

  Position(c_position).splId = c_unsplit;
  Layout().numWords = 2;
  ScorePartLayout(eng, c_label, c_position);
  EXPECT_EQ(Base(1), 10.0);
  EXPECT_EQ(Base(2), 20.0);
}

}  // namespace
}  // namespace pondra
