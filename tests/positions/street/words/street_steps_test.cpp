/*
 * Turns step values into the layout of a street label and checks the outcome. The text step picks
 * the split, the free ends and the hyphenation; the size step picks compression, reduction,
 * character spacing and the side of the line. The last tests compare the length that such a layout
 * needs with what the line offers. The steps read state shared through the engine, so values set
 * for one call stay in force for the next within a test.
 */
#include "positions/street/words/street_steps.h"

#include "engine/paths/working_path_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/line_end_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/label_store.h"
#include "layout/measures/label_measures.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

/// A street label with one position, whose steps the test sets.
class StreetStepsTest : public LayoutFixture {
 protected:
  static constexpr int c_position = 1;

  void Lay(std::u16string_view text) {
    map.AddStreet({{5, 100}, {250, 120}, {495, 100}}, text);
    Measure();
    AddPosition();
    SelectCurrentLabel(eng, c_label);
  }

  void SetStep(StreetStep step, int32_t value) { eng.streetSteps().table.SetValue(step, value); }
  void SetSplitMinimum(int32_t minimum) { eng.streetSteps().g_stepMinimum[2] = minimum; }
  TrialPositionTextLayout& Layout() { return Position(c_position).layout.Edit(); }
  CurrentLabelBlock& Block() { return eng.currentLabel().block; }
};

TEST(StreetStepTable, KeepsTheRunningValueApartFromTheOneInForce) {
  StreetStepTable table;
  table.SetValue(StreetStep::Shift, 3);
  // Overrides only the value in force; the running value stays 3 and is what the restore below
  // brings back.
  table.SetValueInForce(StreetStep::Shift, 5);
  EXPECT_EQ(table[StreetStep::Shift].running, 3);
  EXPECT_EQ(table.ValueInForce(StreetStep::Shift), 5);
  table.RestoreValueInForce(StreetStep::Shift);
  EXPECT_EQ(table.ValueInForce(StreetStep::Shift), 3);

  table.SetMaximum(StreetStep::Spacing, 10);
  EXPECT_EQ(table.Maximum(8), 10);
  EXPECT_EQ(table.Maximum(0), 0);
  EXPECT_EQ(table.Maximum(9), 0);
}

TEST(StreetSplitStep, GivesTheCutOfTheTextBySideWordsAndPassMinimum) {
  struct Case {
    std::u16string_view text;
    int32_t step;
    int32_t minimum;
    int32_t phase;
    int8_t along;
    int8_t beside;
  };
  // Cut 3 occurs only along the line; beside it the same input gives 2. The step alone does not
  // decide: on three words, step 3 gives 3 along the line with minimum 0 but 2 with minimum 2, and
  // step 1 gives 1 in phase 0 but 2 in phase 2.
  const Case cases[] = {
      {u"Elm Hill Road", 0, 0, 0, 0, 0},     {u"Elm Hill Road", 1, 0, 0, 1, 1}, {u"Elm Hill Road", 1, 0, 2, 2, 2},
      {u"Old Elm Road Hill", 1, 0, 2, 1, 1}, {u"Elm Hill Road", 2, 0, 0, 2, 2}, {u"Old Elm Road Hill", 2, 0, 0, 1, 1},
      {u"Elm Hill Road", 2, 2, 0, 2, 2},     {u"Elm Hill Road", 2, 3, 0, 3, 2}, {u"Elm Hill Road", 3, 0, 0, 3, 2},
      {u"Old Elm Road Hill", 3, 1, 0, 1, 1}, {u"Elm Hill Road", 3, 2, 0, 2, 2}, {u"Old Elm Road Hill", 3, 3, 0, 3, 2},
      {u"a b c d e f g", 1, 0, 0, 0, 0},     {u"a b c d e f", 3, 3, 0, 3, 2},
  };
  for (const Case& c : cases) {
    for (const bool along : {true, false}) {
      TestMap map;
      map.AddStreet({{5, 100}, {495, 100}}, c.text);
      map.RunThrough(ProcessNumber::LabelDimensions);
      Eng& eng = map.eng();
      LabelObject(eng, 1).AddTrialPosition();
      eng.streetSteps().table.SetValue(StreetStep::Split, c.step);
      eng.streetSteps().g_stepMinimum[2] = c.minimum;
      eng.streetPass().g_splitPhase = c.phase;
      along ? ApplyTextStepAlong(eng, 1, 1) : ApplyTextStepBeside(eng, 1, 1);
      EXPECT_EQ(PositionAt(eng, 1, 1).splId, along ? c.along : c.beside)
          << (along ? "along, " : "beside, ") << "step " << c.step << " minimum " << c.minimum << " phase " << c.phase
          << " words " << PositionLayout(eng, 1, 1).numWords;
    }
  }
}

TEST_F(StreetStepsTest, TextStepTakesTheLargerRoomOfLineEndAndJunction) {
  Lay(u"Elm Hill Road");
  eng.lineEnds().g_lineEndRoom = {3.0, 0.0};
  eng.lineEnds().g_junctionRoom = {1.0, 6.0};
  SetStep(StreetStep::Abbreviation, 0);
  SetStep(StreetStep::Hyphenation, 1);

  struct Case {
    int32_t step;
    float freeStart;
    float freeFinish;
    int8_t ovrId;
  };
  // The start room is the larger of 3 and 1, the finish room the larger of 0 and 6. Step 1 grants
  // the start, 2 the finish, 3 and 4 both, and ovrId tells which were granted.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 3, 0, 1}, Case{2, 0, 6, 2}, Case{3, 3, 6, 3}, Case{4, 3, 6, 3}}) {
    SetStep(StreetStep::FreeEnds, c.step);
    ApplyTextStepBeside(eng, c_label, c_position);
    EXPECT_EQ(Layout().freeStart, c.freeStart) << "step " << c.step;
    EXPECT_EQ(Layout().freeFinish, c.freeFinish) << "step " << c.step;
    EXPECT_EQ(Layout().ovrId, c.ovrId) << "step " << c.step;
    EXPECT_TRUE(Layout().hypId);
    EXPECT_EQ(Layout().numWords, 3);
  }

  // With all room gone, a step that asks for the start grants nothing, and ovrId falls back to 0
  // rather than naming an empty overrun.
  eng.lineEnds() = {};
  SetStep(StreetStep::FreeEnds, 1);
  ApplyTextStepAlong(eng, c_label, c_position);
  EXPECT_EQ(Layout().freeStart, 0.0f);
  EXPECT_EQ(Layout().ovrId, 0);
}

TEST_F(StreetStepsTest, SizeStepCompressesOnTopOfTheReductionWithinTheCaps) {
  Lay(u"Elm Hill Road");
  Block().compressionStep = 10.0;
  Block().reductionStep = 2.0;
  Block().textHeight = 10.0;
  Block().charSpacing = 20.0;
  Block().minCharSpacing = 10.0;

  SetStep(StreetStep::Compression, 2);
  ApplySizeStepAlong(eng, c_label, c_position);
  EXPECT_FLOAT_EQ(Position(c_position).rdcFactor.width, 80.0f);
  EXPECT_FLOAT_EQ(Position(c_position).rdcFactor.height, 100.0f);
  EXPECT_FLOAT_EQ(Layout().spc, 20.0f);

  eng.streetSteps().g_rdcCapX = 75.0;
  ApplySizeStepAlong(eng, c_label, c_position);
  EXPECT_FLOAT_EQ(Position(c_position).rdcFactor.width, 75.0f);

  eng.streetSteps().g_rdcCapX = 100.0;
  // One reduction step takes 2 off the text height of 10, so the height is 80 percent. The two
  // compression steps still in force leave 80 percent of that, a width of 64.
  SetStep(StreetStep::Reduction, 1);
  SetStep(StreetStep::Spacing, 5);
  ApplySizeStepBeside(eng, c_label, c_position);
  EXPECT_FLOAT_EQ(Position(c_position).rdcFactor.height, 80.0f);
  EXPECT_FLOAT_EQ(Position(c_position).rdcFactor.width, 64.0f);
  EXPECT_FLOAT_EQ(Layout().spc, 15.0f);

  SetStep(StreetStep::Spacing, 10);
  ApplySizeStepAlong(eng, c_label, c_position);
  EXPECT_FLOAT_EQ(Layout().spc, 10.0f);
}

TEST_F(StreetStepsTest, SplitTextLiesOnTheNegativeSideForTheFirstFiveVariants) {
  Lay(u"Elm Hill Road");
  const double offset = LabelLineOffsetDistance(eng, c_position, c_label, LabelFeatureIndex(eng, c_label));
  // A zero offset would let the sign checks below pass for either side.
  ASSERT_GT(offset, 0.0);

  ApplySizeStepAlong(eng, c_label, c_position);
  EXPECT_EQ(Layout().off, 0.0f);
  ApplySizeStepBeside(eng, c_label, c_position);
  EXPECT_FLOAT_EQ(Layout().off, offset);

  // The text step is not run in this test, so the side has to follow from the step and its
  // minimum, not from a split written earlier.
  SetStep(StreetStep::Split, 2);
  SetSplitMinimum(2);
  for (const int32_t variant : {1, 5, 6}) {
    eng.streetPass().g_variantIndex = variant;
    ApplySizeStepAlong(eng, c_label, c_position);
    EXPECT_FLOAT_EQ(Layout().off, variant <= 5 ? -offset : offset) << "variant " << variant;
  }
  // Under minimum 3 the split along the line becomes 3, which stays on the positive side even for
  // variant 1.
  SetSplitMinimum(3);
  eng.streetPass().g_variantIndex = 1;
  ApplySizeStepAlong(eng, c_label, c_position);
  EXPECT_FLOAT_EQ(Layout().off, offset);
}

TEST_F(StreetStepsTest, PiecesHaveRoomForTheirShareOfTheCharacters) {
  Lay(u"Elm Hill Road");
  Layout().numWords = 3;
  struct Case {
    int8_t splId;
    int expected;
  };
  // The text has 13 characters, 11 without its two spaces. The halves use integer division, so 11
  // / 2 - 1 is 4, and 12 / 3 gives 4 as well.
  for (const Case& c : {Case{0, 13 - 3 + 1}, Case{1, 11 / 2 - 1}, Case{2, 11 / 2 - 1}, Case{3, 12 / 3}}) {
    Position(c_position).splId = c.splId;
    EXPECT_EQ(PieceCharacterCount(eng, c_label, c_position), c.expected) << "split " << int{c.splId};
  }
  Position(c_position).splId = c_splitInHalves;
  Layout().numWords = 5;
  EXPECT_EQ(PieceCharacterCount(eng, c_label, c_position), 12 / 2 - 2);

  Position(c_position).splId = c_unsplit;
  Layout().numWords = 3;
  eng.workRecord().m_meanCharWidth = 2.0;
  Block().widthUnit = 10.0;
  // That is 9.5 characters of width 2.0, or 19, halved by the 0.5 and cut by a further fifth to
  // 7.6; less 0.1 this leaves 7.5.
  EXPECT_DOUBLE_EQ(EstimateTextLengthAt(eng, c_label, c_position, 0.5, 0.2), (11 - 1.5) * 0.5 * 0.8 * 2.0 - 0.1);
}

TEST_F(StreetStepsTest, RequiredLengthIsThatOfTheLongestPiece) {
  Lay(u"Elm Hill Road");
  Block().widthUnit = 10.0;
  eng.workRecord().SetWordWidth(2, 50.0);
  // Entry 2 is the whole text; entry 12 is the middle word, which is a piece of its own when the
  // text is split in three.
  eng.workRecord().SetWordWidth(12, 30.0);
  eng.laidWords().g_pieceWidth1 = 20.0;
  eng.laidWords().g_pieceWidth2 = 25.0;
  Layout().numWords = 3;

  EXPECT_DOUBLE_EQ(RequiredTextLength(eng, c_label, c_position), 49.9);
  Position(c_position).splId = c_splitInHalves;
  EXPECT_DOUBLE_EQ(RequiredTextLength(eng, c_label, c_position), 24.9);
  Position(c_position).splId = c_splitInThree;
  // The middle word's 30 now exceeds the pieces of 20 and 25; as above, 0.1 comes off the longest.
  EXPECT_DOUBLE_EQ(RequiredTextLength(eng, c_label, c_position), 29.9);
}

TEST_F(StreetStepsTest, TextFitsTheLineOrItsFreeRoom) {
  Lay(u"Elm Hill Road");
  Block().widthUnit = 10.0;
  // A line across 60 by 80 is 100 long, and a text of exactly that length still fits.
  eng.workingPaths().slots[c_basePathSlot] = Polyline({{0, 0}, {60, 80}});

  EXPECT_EQ(TextFitsLine(eng, c_label, c_position, 100.0), LineFit::OnLine);
  EXPECT_EQ(TextFitsLine(eng, c_label, c_position, 100.01), LineFit::TooLong);
  Layout().ovrId = 1;
  Layout().freeStart = 1.0f;
  // One unit of free start carries the limit to at least 101.1 but not to 101.2.
  EXPECT_EQ(TextFitsLine(eng, c_label, c_position, 101.1), LineFit::WithOverrun);
  EXPECT_EQ(TextFitsLine(eng, c_label, c_position, 101.2), LineFit::TooLong);
}

}  // namespace
}  // namespace pondra
