/*
 * Exercises the table that steers how a street label is varied. It has eight columns, in the order
 * abbreviation, hyphenation, split, free ends, compression, reduction, shift and spacing, and a
 * column holds a maximum, a running value and the value in force. FillStreetStepTable derives the
 * maxima from the label, its line ends and the pass; SetStepValuesFromMinima, ApplySequenceEntry
 * and SetSizeStepsFromVariant then choose the values in force. They all work on state inside the
 * engine, so rooms, minima and filled columns left by one call still hold for the next call of the
 * same test.
 */
#include "positions/street/generate/step_table_setup.h"

#include <string>

#include "engine/records/connection_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/line_end_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/label_store.h"
#include "support/layout_fixture.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

using enum StreetStep;

/// A street label whose step table the test fills by hand or from settings it gives.
class StepTable : public LayoutFixture {
 protected:
  // The label is selected last, after the street is measured, so that what a test then writes into
  // the current label's block is not overwritten by these steps.
  void MeasureStreet(std::u16string_view text, double maxOverrun = 0.0) {
    map.streetClass()->SetMaxOverrun(maxOverrun);
    map.AddStreet({{5, 100}, {495, 100}}, text);
    Measure();
    SelectCurrentLabel(eng, c_label);
  }

  StreetStepTable& table() { return eng.streetSteps().table; }
  // Only the four text steps have a minimum. In the place of the split or the free ends, -1 is no
  // lower bound but leaves the step out of the pass: FillStreetStepTable then gives its column a
  // maximum of 0.
  void SetMinima(int32_t abbreviation, int32_t hyphenation, int32_t split, int32_t freeEnds) {
    eng.streetSteps().g_stepMinimum = {abbreviation, hyphenation, split, freeEnds};
  }
  // Columns that are not named keep the maximum they had.
  void SetMaxima(std::initializer_list<std::pair<StreetStep, int32_t>> maxima) {
    for (const auto& [step, maximum] : maxima) table()[step].maximum = maximum;
  }

  /// The values in force of steps 1 to 8.
  std::string InForce() {
    std::string text;
    for (const StreetStepTable::Column& column : table().columns) text += std::to_string(column.value) + " ";
    return text;
  }
  // A blank follows every number, the last one too, so an expected text has to end in a blank.
  std::string Maxima() {
    std::string text;
    for (const StreetStepTable::Column& column : table().columns) text += std::to_string(column.maximum) + " ";
    return text;
  }

  /// Makes the sequence these entries and applies them in order; returns the mode of the last.
  SequenceMode ApplyEntries(const std::vector<SequenceEntry>& entries) {
    // Entries are numbered from 1 and have to be applied in ascending order, because entry 1
    // resets the running values and the later ones add to them.
    eng.streetSteps().g_sequenceTable = entries;
    SequenceMode mode = SequenceMode::TextOnly;
    for (int entry = 1; entry <= std::ssize(entries); ++entry) mode = ApplySequenceEntry(eng, c_label, entry);
    return mode;
  }
};

TEST_F(StepTable, TextStepsFollowTheSettingsThePassAndTheRoomAtTheEnds) {
  MeasureStreet(u"Long Main Street", 20.0);
  LineEnds& ends = eng.lineEnds();

  // Three words along the street: three pieces; no room at either end.
  FillStreetStepTable(eng, StepTableFill::TextSteps, c_label);
  EXPECT_EQ(Maxima(), "0 0 3 0 0 0 0 0 ");

  struct Case {
    double startRoom, endRoom, startJunction;
    int32_t freeEnds;
  };
  // Room at the start alone allows 1, whether it comes from the line end or from the junction.
  // Room at the finish raises the maximum to 3, even with none at the start.
  for (const Case& room : {Case{5, 0, 0, 1}, Case{0, 0, 5, 1}, Case{0, 5, 0, 3}, Case{5, 5, 0, 3}}) {
    ends.g_lineEndRoom = {room.startRoom, room.endRoom};
    ends.g_junctionRoom = {room.startJunction, 0.0};
    FillStreetStepTable(eng, StepTableFill::TextSteps, c_label);
    EXPECT_EQ(table()[FreeEnds].maximum, room.freeEnds) << room.startRoom << " " << room.endRoom;
  }

  // A pass without splits, one without the free ends, and a street that carries the label more than once.
  SetMinima(0, 0, -1, 0);
  // The rooms of the last case, 5 at both ends, still stand, which is why the free ends keep their
  // 3 while the split drops to 0.
  FillStreetStepTable(eng, StepTableFill::TextSteps, c_label);
  EXPECT_EQ(Maxima(), "0 0 0 3 0 0 0 0 ");
  SetMinima(0, 0, 0, -1);
  FillStreetStepTable(eng, StepTableFill::TextSteps, c_label);
  EXPECT_EQ(Maxima(), "0 0 3 0 0 0 0 0 ");
  // The minima return to 0 so that the zeros below come from the repeated street alone.
  SetMinima(0, 0, 0, 0);
  eng.streetPass().g_repeatedFeature = true;
  FillStreetStepTable(eng, StepTableFill::TextSteps, c_label);
  EXPECT_EQ(Maxima(), "0 0 0 0 0 0 0 0 ");
}

TEST_F(StepTable, ALinkedLabelIsNeverSplit) {
  MeasureStreet(u"Long Main Street");
  eng.connectionState().linkCounter = 1;
  LabelDim(eng, c_label, DimX::ChainLink) = 1.0;
  FillStreetStepTable(eng, StepTableFill::TextSteps, c_label);
  EXPECT_EQ(table()[Split].maximum, 0);
}

TEST_F(StepTable, SizeStepsFollowTheBlockAndAFreeEndTakesTheShift) {
  MeasureStreet(u"Main Street", 20.0);
  CurrentLabelBlock& block = eng.currentLabel().block;
  // From 100 down to 70 by 10 makes 3 compression steps, and from a height of 8 down to 4 by 1
  // makes 4 reduction steps. These counts reappear as the maxima of columns 5 and 6.
  block.compressionLimit = 70.0;
  block.compressionStep = 10.0;
  block.compressionSteps = 3.0;
  block.minReducedHeight = 4.0;  // The text height is 8.
  block.reductionStep = 1.0;
  block.reductionSteps = 4.0;
  block.clearance = 0.07;  // One hundredth of the width unit, 6, and 0.01 more.
  block.charSpacing = 10.0;
  block.minCharSpacing = 5.0;

  FillStreetStepTable(eng, StepTableFill::Whole, c_label);
  EXPECT_EQ(Maxima(), "0 0 1 0 3 4 0 10 ");

  // The shift is given to a label whose line has a free end, and taken from one without.
  eng.lineEnds().g_lineEndRoom = {0.0, 3.0};
  FillStreetStepTable(eng, StepTableFill::Whole, c_label);
  EXPECT_EQ(Maxima(), "0 0 1 3 3 4 10 10 ");
  eng.lineEnds().g_lineEndRoom = {};
  block.clearance = 0.08;
  FillStreetStepTable(eng, StepTableFill::Whole, c_label);
  EXPECT_EQ(table()[Shift].maximum, 0);
  // Once the pass leaves out the free ends, the shift is back at 10 although the line still has no
  // room at its ends.
  SetMinima(0, 0, 0, -1);
  FillStreetStepTable(eng, StepTableFill::Whole, c_label);
  EXPECT_EQ(table()[Shift].maximum, 10);

  // A further pass leaves the size steps alone; a repeated street has no compression or reduction.
  block.compressionSteps = 1.0;
  // The block now holds 1 compression step, so a column that still reads 3 was not refilled.
  FillStreetStepTable(eng, StepTableFill::TextSteps, c_label);
  EXPECT_EQ(table()[Compression].maximum, 3);
  eng.streetPass().g_repeatedFeature = true;
  FillStreetStepTable(eng, StepTableFill::Whole, c_label);
  EXPECT_EQ(Maxima(), "0 0 0 0 0 0 10 10 ");
}

TEST_F(StepTable, ALinkedLabelCapsTheSizeOnlyWhereAllItsPositionsAgree) {
  map.AddStreet({{5, 100}, {495, 100}}, u"Main Street");
  map.AddStreet({{5, 200}, {495, 200}}, u"Other");
  Measure();
  const int main = map.LabelNumber(u"Main Street");
  const int linked = map.LabelNumber(u"Other");
  SelectCurrentLabel(eng, main);
  eng.connectionState().linkCounter = 2;
  LabelDim(eng, main, DimX::ChainLink) = linked;
  // The first factors, 80, 80 and 90, disagree, so that cap stays at 100. The second is 70 in all
  // three positions and becomes the cap.
  for (const float width : {80.0f, 80.0f, 90.0f}) {
    LabelObject(eng, linked).AddTrialPosition().rdcFactor = {width, 70.0f};
  }
  FillStreetStepTable(eng, StepTableFill::Whole, main);
  EXPECT_EQ(eng.streetSteps().g_rdcCapX, 100.0);
  EXPECT_EQ(eng.streetSteps().g_rdcCapY, 70.0);
}

TEST_F(StepTable, BasePositionsTakeThePassMinimaWithinTheMaxima) {
  MeasureStreet(u"Main");
  SetMaxima({{Abbreviation, 2}, {Hyphenation, 1}, {Split, 3}, {FreeEnds, 3}});
  // A value left in a size column, which has to be 0 again afterwards.
  table()[Compression].value = 4;
  // The abbreviation's 5 is cut to its maximum of 2, while the 1 of hyphenation and of the free
  // ends fits and stays. The split's 2 would fit under 3 but becomes 0.
  SetMinima(5, 1, 2, 1);
  SetStepValuesFromMinima(eng, c_label);
  EXPECT_EQ(InForce(), "2 1 0 1 0 0 0 0 ");  // One word is not split.
}

TEST_F(StepTable, EntriesCarryTheRunningValuesAndClampTheValuesInForce) {
  MeasureStreet(u"Long Main Street");
  SetMaxima({{Abbreviation, 2}, {Split, 3}, {Compression, 1}});
  SetMinima(0, 0, 0, 0);

  // The third number of an entry is its mode. The last entry has mode 0, which comes back as
  // TextOnly whatever the modes before it. Two compression steps against a maximum of 1 leave 1 in
  // force.
  EXPECT_EQ(
      ApplyEntries(
          {{Abbreviation, 1, 2}, {Abbreviation, 1, 2}, {Abbreviation, 1, 2}, {Compression, 1, 0}, {Compression, 1, 0}}),
      SequenceMode::TextOnly);
  EXPECT_EQ(table()[Abbreviation].running, 3);  // Counts on past the maximum,
  EXPECT_EQ(InForce(), "2 0 0 0 1 0 0 0 ");     // which holds only in force.

  // Entry 1 starts afresh; a step back below 0, or back to the full text, stops at 0.
  EXPECT_EQ(ApplyEntries({{Split, -1, 0}, {Abbreviation, 1, 4}, {Abbreviation, -200, 0}}), SequenceMode::TextOnly);
  EXPECT_EQ(InForce(), "0 0 0 0 0 0 0 0 ");

  // A minimum stands even above the maximum.
  SetMinima(3, 0, 0, 0);
  // This entry leaves the running abbreviation at 0, yet the minimum of 3 gets past the maximum of
  // 2. SetStepValuesFromMinima differs here: it cuts a minimum down to the maximum.
  ApplyEntries({{.mode = 4}});
  EXPECT_EQ(table()[Abbreviation].value, 3);
  EXPECT_EQ(table()[Abbreviation].running, 0);
}

TEST_F(StepTable, ASplitInThreeIsKeptForThreeWordsInTheFirstPhaseOnly) {
  map.AddStreet({{5, 100}, {495, 100}}, u"A Bb Cc");
  map.AddStreet({{5, 200}, {495, 200}}, u"A Bb Cc Dd");
  Measure();
  const int threeWords = map.LabelNumber(u"A Bb Cc");
  const int fourWords = map.LabelNumber(u"A Bb Cc Dd");
  struct Case {
    int ilab;
    int32_t splitPhase;
    int32_t split;
  };
  // Two split steps bring the running value to 2, below the maximum of 3, so a result of 1 comes
  // from the word count or the phase and not from the maximum.
  for (const Case& test : {Case{threeWords, 0, 2}, Case{threeWords, 1, 1}, Case{fourWords, 0, 1}}) {
    SetMaxima({{Split, 3}});
    eng.streetPass().g_splitPhase = test.splitPhase;
    eng.streetSteps().g_sequenceTable = {{Split, 1, 0}, {Split, 1, 0}};
    ApplySequenceEntry(eng, test.ilab, 1);
    ApplySequenceEntry(eng, test.ilab, 2);
    EXPECT_EQ(table()[Split].value, test.split) << test.ilab << " in phase " << test.splitPhase;
  }
}

TEST_F(StepTable, ASingleWordIsSplitOnlyWhereItsLevelHasAHyphen) {
  MeasureStreet(u"Hauptstrasse");
  SetMaxima({{Abbreviation, 2}, {Hyphenation, 1}, {Split, 1}});
  std::vector<int32_t>& hyphens = eng.abbreviation().g_hyphenPointByLevel;

  // The list is indexed by abbreviation level. Two steps reach level 2, whose entry is not 0, so
  // hyphenation is switched on although no entry of the sequence asks for it.
  hyphens = {0, 0, 5};
  ApplyEntries({{Split, 1, 0}, {Abbreviation, 1, 0}, {Abbreviation, 1, 0}});
  EXPECT_EQ(InForce(), "2 1 1 0 0 0 0 0 ");

  // The running level has gone past the last level; that level decides.
  ApplyEntries({{Split, 1, 0}, {Abbreviation, 1, 0}, {Abbreviation, 1, 0}, {Abbreviation, 1, 0}, {Abbreviation, 1, 0}});
  EXPECT_EQ(InForce(), "2 1 1 0 0 0 0 0 ");

  // Level 1 has no hyphen point now: the abbreviation falls back to 0 and hyphenation stays off,
  // while the split column still reads 1.
  hyphens = {0, 0, 0};
  ApplyEntries({{Split, 1, 0}, {Abbreviation, 1, 0}});
  EXPECT_EQ(InForce(), "0 0 1 0 0 0 0 0 ");
}

TEST_F(StepTable, BothFreeEndsAreKeptOnlyForPiecesThatCanUseThem) {
  MeasureStreet(u"Main Street");
  SetMaxima({{Split, 3}, {FreeEnds, 3}});
  LabelWorkRecord& record = eng.workRecord();
  struct Case {
    double first, last;
    int32_t variant;
    int32_t freeEnds;
  };
  // Three steps ask for a free ends value of 3. Variant 1 keeps it only if the first width is the
  // larger, as with 40 and 30; equal widths give 1. For variants 6 and 10 the comparison is the
  // other way round, so 30 and 40 keep it in variant 10.
  for (const Case& test :
       {Case{30, 30, 1, 1}, Case{40, 30, 1, 3}, Case{30, 40, 1, 1}, Case{40, 30, 6, 1}, Case{30, 40, 10, 3}}) {
    record.SetWordWidth(11, test.first);
    record.SetWordWidth(12, test.last);
    eng.streetPass().g_variantIndex = test.variant;
    ApplyEntries({{Split, 1, 0}, {FreeEnds, 1, 0}, {FreeEnds, 1, 0}, {FreeEnds, 1, 0}});
    EXPECT_EQ(table()[FreeEnds].value, test.freeEnds) << test.first << " " << test.last << " " << test.variant;
    EXPECT_EQ(eng.laidWords().g_pieceWidth1, test.first);
    EXPECT_EQ(eng.laidWords().g_pieceWidth2, test.last);
  }
}

TEST_F(StepTable, SizeVariantsAreDigitsInTheOrderOfTheMode) {
  MeasureStreet(u"Main");
  // The number of values each size step can take, in column order. The shift has a single one, so
  // its digit is 0 in all the cases.
  eng.streetSteps().m_lineWorkExtents = {3, 2, 1, 11};
  struct Case {
    SequenceMode mode;
    int32_t variant;
    const char* inForce;
  };
  // Variants count from 0, and the first step of the mode is the fastest digit. Compression first,
  // 7 is 1 + 3 x (0 + 2 x 1): compression 1, reduction 0, spacing 1. Shift first, 40 is 7 + 11 x
  // (0 + 3 x 1): spacing 7, compression 0, reduction 1. With only shift and spacing, 13 leaves 13
  // - 11 = 2, and the carry is dropped.
  for (const Case& test : {Case{SequenceMode::AllSizesCompressionFirst, 7, "0 0 0 0 1 0 0 1 "},
                           Case{SequenceMode::AllSizesShiftFirst, 40, "0 0 0 0 0 1 0 7 "},
                           Case{SequenceMode::CompressionAndReduction, 5, "0 0 0 0 2 1 0 0 "},
                           Case{SequenceMode::ShiftAndSpacing, 13, "0 0 0 0 0 0 0 2 "}}) {
    for (StreetStepTable::Column& column : table().columns) column.value = 0;
    SetSizeStepsFromVariant(eng, test.mode, test.variant);
    EXPECT_EQ(InForce(), test.inForce) << static_cast<int>(test.mode);
  }
}

}  // namespace
}  // namespace pondra
