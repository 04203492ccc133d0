/*
 * Checks the widths of a street label's words and the gaps between them. Measuring fills shared
 * tables with the word widths, the space width and the totals, scaled by the size and spacing of a
 * position, and the queries read from there. For the tests on gaps, LayWords writes the start and
 * end of each word by hand instead of placing the label. Expected widths are counted in
 * characters, since letters and spaces are equally wide in the test font.
 */
#include "layout/words/word_measures.h"

#include "engine/paths/working_path_state.h"
#include "engine/records/work_record_state.h"
#include "layout/words/word_spans.h"
#include "support/layout_fixture.h"
#include "support/stored_text.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

using enum WordSpaces;
using testing::DoubleNear;
using testing::Optional;

constexpr double c_tolerance = 1e-6;
constexpr double c_char = test_font::c_width;
constexpr double c_space = test_font::c_width;

/// A street label with one position.
class StreetWords : public LayoutFixture {
 protected:
  static constexpr int c_position = 1;

  // Class settings such as font, dictionary and stretching have to be made before this call,
  // because the text is measured here. The label must also be the current one before its words can
  // be measured.
  void MeasureStreet(std::u16string_view text) {
    map.AddStreet({{5, 100}, {495, 100}}, text);
    Measure();
    AddPosition();
    SelectCurrentLabel(eng, c_label);
  }

  TrialPositionTextLayout& Layout() { return Position(c_position).layout.Edit(); }
  int MeasureWords() { return MeasureLabelWords(eng, c_label, c_position); }

  /// Notes words of width 10 with these gaps between them.
  void LayWords(const std::vector<double>& gaps) {
    // The first word runs from 0 to 10 and each later one starts a gap after the end of the word
    // before. Gaps of 8 and 5 give 0 to 10, 18 to 28 and 33 to 43. No gaps give a single word, and
    // a negative gap makes a word start before the previous one ends.
    int word = 1;
    SetPartStartDistance(eng, word, 0.0);
    SetPartEndDistance(eng, word, 10.0);
    for (const double gap : gaps) {
      // The end is read from the current word before the number moves on, so the two calls below
      // write to the next word.
      const double start = GetPartEndDistance(eng, word++) + gap;
      SetPartStartDistance(eng, word, start);
      SetPartEndDistance(eng, word, start + 10.0);
    }
    Layout().numWords = static_cast<int16_t>(word);
  }
};

TEST_F(StreetWords, AreMeasuredSinglyAndInRunsWhateverSeparatesThem) {
  // The literal is cut after the escape because the d's that follow are hex digits and would be
  // read as part of it.
  MeasureStreet(
      u"A  bb\tccc\x0001"
      u"dddd eeeee");
  ASSERT_EQ(MeasureWords(), 5);

  EXPECT_NEAR(TotalWordWidth(eng, Without), 15 * c_char, c_tolerance);
  // Two spaces, a tab and the control character each count as one space, so five words have four.
  EXPECT_NEAR(TotalWordWidth(eng, With), 15 * c_char + 4 * c_space, c_tolerance);
  for (int first = 1; first <= 5; ++first) {
    double width = 0.0;
    for (int last = first; last <= std::min(5, first + 3); ++last) {
      // Word n has n letters, so the width of the run grows by the number of its last word.
      width += last * c_char;
      EXPECT_NEAR(WordRunWidth(eng, first, last, Without), width, c_tolerance) << first << " to " << last;
      EXPECT_NEAR(WordRunWidth(eng, first, last, With), width + (last - first) * c_space, c_tolerance);
    }
  }
}

TEST_F(StreetWords, OfALongTextAllCountButOnlyTheFirstTenAreTabled) {
  std::u16string text = u"a b c d e f g h i jj";
  for (int word = 11; word <= 120; ++word) text += u" xxx";
  map.streetClass().font().Scale(0.1);
  MeasureStreet(text);

  ASSERT_EQ(MeasureWords(), 120);
  // The first ten words have 11 letters and the other 110 have three each, which makes 330, all at
  // a tenth of the size.
  EXPECT_NEAR(TotalWordWidth(eng, Without), (11 + 330) * 0.1 * c_char, 1e-4);
  EXPECT_NEAR(WordWidth(eng, 10), 0.2 * c_char, c_tolerance);
  EXPECT_NEAR(WordRunWidth(eng, 1, 2, Without), 0.2 * c_char, c_tolerance);
  EXPECT_NEAR(WordRunWidth(eng, 7, 10, Without), 0.5 * c_char, c_tolerance);
  // Word 11 is part of the total above, but its own width is not in the table and reads as 0.
  EXPECT_EQ(WordWidth(eng, 11), 0.0);
}

TEST_F(StreetWords, TakeThePositionsSizeAndSpacingButLeaveTheBlockAtFullSize) {
  MeasureStreet(u"Elm Road");
  Position(c_position).rdcFactor = {80.0f, 50.0f};
  Layout().spc = 25.0f;
  MeasureWords();

  // A space gets the extra spacing of 25 percent on both sides, which makes it 1.5 times as wide
  // before the reduction to 80 percent.
  const double space = 0.8 * c_space * (1.0 + 2 * 0.25);
  EXPECT_NEAR(WordWidth(eng, 1), 0.8 * c_char * (3 + 2 * 0.25), c_tolerance);
  EXPECT_NEAR(GetWordSpaceWidth(eng, c_label, c_position), space, c_tolerance);
  // Spacing falls only between letters of the same word: two gaps in "Elm" and three in "Road",
  // five in all.
  EXPECT_NEAR(TotalWordWidth(eng, With), 0.8 * c_char * (7 + 5 * 0.25) + space, c_tolerance);
  EXPECT_NEAR(eng.workRecord()[WorkY::TextHeight], 0.5 * test_font::c_ascent, c_tolerance);

  const double withSpaces = TotalWordWidth(eng, With);
  // Position 0 measures the label itself at full size. Only the total without spaces is renewed;
  // the one with spaces stays as the position left it.
  MeasureLabelWords(eng, c_label, 0);
  EXPECT_NEAR(TotalWordWidth(eng, Without), 7 * c_char, c_tolerance);
  EXPECT_EQ(TotalWordWidth(eng, With), withSpaces);
}

TEST_F(StreetWords, AreScaledOnlyOnceDuringAHold) {
  MeasureStreet(u"Elm Road");
  Position(c_position).rdcFactor = {50.0f, 50.0f};
  MeasureWords();

  // The hold is set after a first measure, so the widths are already halved. Four letters at 50
  // percent are 2 characters wide, and a second scaling would make that 1.
  eng.workRecord().g_holdWordMeasure = true;
  for (int call = 0; call < 3; ++call) {
    MeasureWords();
    EXPECT_NEAR(WordWidth(eng, 2), 2 * c_char, c_tolerance);
  }
  MeasureLabelWordsPlain(eng, c_label, c_position);
  EXPECT_NEAR(WordWidth(eng, 2), 2 * c_char, c_tolerance);
}

TEST_F(StreetWords, AreThoseOfThePositionsAbbreviation) {
  map.streetClass()->SetAbbreviation(AbbreviationMode::Dictionary);
  map.streetClass()->SetDictionaryIndex(
      map.AddDictionary(u"streets", {{u"Street", u"St", PondraEngine::DictionaryRecordType::Tran}}));
  MeasureStreet(u"Elm Street");
  Layout().abbId = 1;
  Position(c_position).rdcFactor.width = 50.0f;

  MeasureWords();
  // "St" has two letters, halved by the width factor. The abbreviation is used for measuring only,
  // and the stored text must be whole again afterwards.
  EXPECT_NEAR(WordWidth(eng, 2), 2 * 0.5 * c_char, c_tolerance);
  EXPECT_EQ(StoredText(eng, c_label), "Elm Street");

  UpdatePositionWordCount(eng, c_label, c_position);
  EXPECT_EQ(Layout().numWords, 2);
  EXPECT_EQ(StoredText(eng, c_label), "Elm Street");
}

TEST_F(StreetWords, KeepTheirSpacingWhenItMayGrowOnlyALittle) {
  map.streetClass()->SetStretchWordSpacing(true);
  map.streetClass()->SetMaxWordSpacing(300.0);
  MeasureStreet(u"Elm Road");
  MeasureWords();

  EXPECT_NEAR(GetMaxWordSpaceWidth(eng, c_label, c_position), 3 * c_space, c_tolerance);
  // The stretch is what may be added to a normal space: three spaces at most, less the one already
  // there.
  EXPECT_THAT(GetWordSpaceStretch(eng, c_label, c_position), Optional(DoubleNear(2 * c_space, c_tolerance)));
  EXPECT_EQ(TestPartSpacingMode(eng, c_label), PartSpacing::Fixed);
}

TEST_F(StreetWords, FillTheLineWhenTheirSpacingHasNoLimit) {
  map.streetClass()->SetStretchWordSpacing(true);
  MeasureStreet(u"Elm Road");
  LayWords({20.0});

  EXPECT_EQ(TestPartSpacingMode(eng, c_label), PartSpacing::FillsLine);
  // Spacing that fills the line reports the gap as it was laid, without the small allowance of the
  // fixed kind below.
  EXPECT_NEAR(GetPartSeparation(eng, c_label, c_position), 20.0, c_tolerance);
}

TEST_F(StreetWords, AreSeparatedByTheGapThatTheirSplitLeavesOnOneLine) {
  struct Case {
    std::vector<double> gaps;
    int8_t splId;
    int8_t ovrId;
    double separation;
  };
  // Without a split the narrowest gap counts, so {8, 5} gives 5, enlarged by 5 percent. In halves,
  // {9, 1, 7} is four words in pairs: the 1 lies between the pieces and is passed over, which
  // leaves 7 as the narrower of the other two. A single word has no gap and falls back on the
  // width of a space plus 1 percent.
  const std::vector<Case> cases = {
      {{}, 0, 0, 1.01 * c_space},  {{-9}, 1, 0, 1.01 * c_space},   {{-9, -9}, 3, 0, 1.01 * c_space},
      {{8, 5}, 0, 0, 1.05 * 5},    {{8, 5}, 0, 1, 1.05 * c_space}, {{8, 4}, 0, 1, 1.05 * 4},
      {{9, 1, 7}, 1, 0, 1.05 * 7}, {{5, 1}, 1, 0, 1.05 * c_space}, {{1, 9, 2, 3}, 2, 0, 1.05 * 9},
      {{9, 9, 9}, 3, 0, 0.0},
  };
  MeasureStreet(u"Elm Road");
  // Supplies the width of a space that several cases fall back on; LayWords then replaces only the
  // spans and the number of words.
  MeasureWords();
  for (const Case& each : cases) {
    LayWords(each.gaps);
    Position(c_position).splId = each.splId;
    Layout().ovrId = each.ovrId;
    // The index of a failing case is its distance from the start of the vector, so the loop
    // variable has to be a reference.
    EXPECT_NEAR(GetPartSeparation(eng, c_label, c_position), each.separation, c_tolerance) << &each - cases.data();
  }

  Layout().numWords = 0;
  Position(c_position).splId = c_splitInHalves;
  EXPECT_EQ(GetPartSeparation(eng, c_label, c_position), 0.0);
}

TEST_F(StreetWords, HaveGapsInTheFreeEndsOnlyWhereTheyOverrun) {
  MeasureStreet(u"Elm Road");
  LayWords({4, 30, 7});  // From 0, 14, 54 and 71.
  // No path is built here, so the length that the finish is counted back from is set by hand.
  eng.workingPaths().workingLabel.g_workPathLength = 90.0;
  EXPECT_EQ(LongestPartInFreeEnds(eng, c_label, c_position), 0.0);
  Layout().freeStart = 11.0f;
  // The free start reaches to 11 and so into the gap from 10 to 14, which counts with its full
  // width of 4.
  EXPECT_EQ(LongestPartInFreeEnds(eng, c_label, c_position), 4.0);
  Layout().freeFinish = 20.0f;
  // The free finish begins at 90 - 20 = 70, inside the gap from 64 to 71. The gap of 30 is the
  // widest but lies outside both ends.
  EXPECT_EQ(LongestPartInFreeEnds(eng, c_label, c_position), 7.0);
}

TEST_F(StreetWords, HaveSpansHoweverManyTheyAre) {
  // A word that was never noted reads as 0. Noting one adds room for it, and the later note for
  // word 201 must leave word 200 as it was.
  EXPECT_EQ(GetPartEndVertex(eng, 200), 0);
  SetPartEndVertex(eng, 200, 7);
  SetPartStartVertex(eng, 201, 8);
  EXPECT_EQ(GetPartEndVertex(eng, 200), 7);
  EXPECT_EQ(GetPartStartVertex(eng, 201), 8);
}

}  // namespace
}  // namespace pondra
