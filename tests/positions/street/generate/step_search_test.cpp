/*
 * Runs the search that tries text steps on a street position until its label fits, and checks two
 * helpers that deal with bends. Prepare brings the engine to the state the search starts from:
 * path, script, step table, a new position and the label's work record. The tests then compare
 * street lengths with text lengths to provoke an unchanged, a split or a failed result. The step
 * table, the record of visited steps, the working paths and the largest bend angle are shared
 * engine state, so their order of setting and reading matters.
 */
#include "positions/street/generate/step_search.h"

#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/records/street_step_state.h"
#include "layout/label_work_record.h"
#include "layout/path/base_path.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "positions/common/part_distances.h"
#include "positions/street/generate/sequence_script.h"
#include "positions/street/generate/step_table_setup.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

class StepSearch : public LayoutFixture {
 protected:
  void MeasureStreet() {
    map.AddStreet({{5, 100}, {495, 100}}, u"Main Street");
    Measure();
  }
  TrialPositionTextLayout& Layout(int ipos) { return Position(ipos).layout.Edit(); }
};

TEST_F(StepSearch, GivesUpAtOnceWithoutASequence) {
  MeasureStreet();
  const int ipos = AddPosition();
  Layout(ipos).abbId = 3;
  // No character here names a step or a plain attempt, so there is nothing to try. Level 3 was set
  // beforehand to show that the position is left untouched.
  eng.streetSteps().g_sequenceScript = "*u*b*";
  EXPECT_FALSE(RunStreetStepSearch(eng, c_label, ipos));
  EXPECT_EQ(Position(ipos).layout->abbId, 3);
  EXPECT_THAT(Position(ipos).cnt, IsAt(c_centre));
}

/// A street position made as the generators make one, before its search.
class StreetSearch : public LayoutFixture {
 protected:
  int Prepare(const TestMap::Points& line, std::u16string_view text) {
    map.AddStreet(line, text);
    Measure();
    ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
    LoadPositionSequenceScript(eng);
    FillStreetStepTable(eng, StepTableFill::Whole, c_label);
    AppendLabelTrialPosition(LabelObject(eng, c_label));
    // Positions count from 1, so after the append the count is the new position's index. The ids
    // and the work record below both need it.
    const int ipos = LabelPositionCount(eng, c_label);
    TrlPsn_SetIds(eng, c_label, ipos,
                  {.zoneId = 1, .justification = 1, .crvId = 1, .shiftOvlChrsRqd = true, .psnId = 1});
    LoadLabelWorkRecord(eng, c_label, OutlineCase::Placing, ipos);
    return ipos;
  }
};

TEST_F(StreetSearch, TakesTheTextUnchangedWhereItFits) {
  const int ipos = Prepare({{100, 100}, {400, 100}}, u"Main Street");
  ASSERT_TRUE(RunStreetStepSearch(eng, c_label, ipos));
  const TrialPosition& position = Position(ipos);
  EXPECT_EQ(position.layout->abbId, 0);
  EXPECT_EQ(position.splId, 0);
  EXPECT_EQ(position.layout->numWords, 2);
  EXPECT_EQ(position.rdcFactor, (ReductionFactors{100.0f, 100.0f}));
  // Centred: the street is 300 long and the text 66 wide.
  EXPECT_NEAR(GetPartDist1(position, 1), 117.0, 1e-6);
}

TEST_F(StreetSearch, SplitsATextThatIsTooLongForItsStreet) {
  // At 6 units a character, as in the test above (66 for 11), this text needs about 60 on a street
  // 45 long, while its longer word alone needs about 36.
  const int ipos = Prepare({{100, 100}, {145, 100}}, u"Elm Street");
  ASSERT_TRUE(RunStreetStepSearch(eng, c_label, ipos));
  EXPECT_EQ(Position(ipos).splId, 1);
}

TEST_F(StreetSearch, LaysATextThatCannotFitOnlyWhereItHasNoSizeVariants) {
  const int ipos = Prepare({{100, 100}, {130, 100}}, u"Very Long Street");
  StreetSteps& steps = eng.streetSteps();
  // The working paths are built for each layout.
  auto laysWords = [&] {
    // Cleared before each run, so that finding c_label here afterwards means this run laid the
    // words out. The search itself fails every time.
    eng.workingPaths().ResetWorkingLabelState();
    EXPECT_FALSE(RunStreetStepSearch(eng, c_label, ipos));
    return eng.workingPaths().workingLabel.label == c_label;
  };

  for (StreetStepTable::Column& column : steps.table.columns) column = {};
  steps.table[StreetStep::Shift].maximum = 10;
  EXPECT_FALSE(laysWords());

  steps.table[StreetStep::Shift].maximum = 0;
  // Starts a new pass by forgetting the text steps already tried. The last call leaves this out
  // and so lays nothing, although the table is the same.
  steps.g_stepVisited.reset();
  EXPECT_TRUE(laysWords());

  // Within a pass the same text steps are not tried again, whatever their sizes.
  EXPECT_FALSE(laysWords());
}

TEST_F(StreetSearch, FailsWhereNothingLetsTheTextFit) {
  const int ipos = Prepare({{100, 100}, {130, 100}}, u"Elmstreet");  // One word, no hyphen, no overrun.
  EXPECT_FALSE(RunStreetStepSearch(eng, c_label, ipos));
}

TEST_F(StreetSearch, GivesTheSavedPositionBackWhenTheLevelsRunOutBeforeTheBend) {
  map.streetClass()->SetAbbreviation(AbbreviationMode::Dictionary);
  map.streetClass()->SetDictionaryIndex(
      map.AddDictionary(u"streets", {{u"Street", u"St", PondraEngine::DictionaryRecordType::Tran}}));
  const int ipos = Prepare({{200, 100}, {220, 100}, {240, 110}}, u"Main Street");
  ASSERT_TRUE(RunStreetStepSearch(eng, c_label, ipos));
  // Fills g_maxBendAngle for the position found. It is copied into bend before the calls below,
  // which may measure other levels.
  PartAngleTable(eng, 0, c_label, ipos);
  const double bend = eng.partAngles().g_maxBendAngle;
  ASSERT_GT(bend, 0.0);
  const uint8_t level = Position(ipos).layout->abbId;

  TrialPosition saved;
  // The limit equals the bend, and only a larger bend calls for a higher level. This call has to
  // come first, as it must leave saved empty.
  RaiseAbbreviationForBend(eng, c_label, ipos, bend, saved);  // Bends no more than that.
  EXPECT_EQ(Position(ipos).layout->abbId, level);
  EXPECT_FALSE(saved.layout.Exists());

  // The street turns at (220, 100), so a limit of 0 cannot be met. The level is back where it was,
  // and saved keeps the copy taken before the attempts.
  RaiseAbbreviationForBend(eng, c_label, ipos, 0.0, saved);  // No level takes the bend away.
  EXPECT_EQ(Position(ipos).layout->abbId, level);
  EXPECT_EQ(saved.layout->abbId, level);
}

TEST_F(StepSearch, TheTurnOfAStretchIsItsSharpestBend) {
  MeasureStreet();
  // Turns of 90 degrees left, 45 right, 135 left and 90 right.
  eng.workingPaths().slots[c_basePathSlot] = Polyline({{0, 0}, {10, 0}, {10, 10}, {20, 20}, {10, 20}, {10, 30}});
  // Side 1 is read from this slot and side 0 from the base path.
  eng.workingPaths().slots[2] = Polyline({{0, 0}, {10, 0}, {20, 10}});
  const int ipos = AddPosition();
  struct Case {
    int start, finish, side;
    double turn;
  };
  // Start and finish are segments counted from 1, and the bends between them are compared: 1 to 3
  // meets 90 and 45 and gives 90. A single segment has no bend and gives 0. A finish past the end
  // of the path, 9 on side 1, gives the same 45 as 2.
  for (const Case& test :
       {Case{1, 2, 0, 90}, Case{1, 3, 0, 90}, Case{2, 3, 0, 45}, Case{3, 4, 0, 135}, Case{4, 5, 0, 90},
        Case{3, 3, 0, 0}, Case{0, 0, 0, 0}, Case{1, 2, 1, 45}, Case{1, 9, 1, 45}}) {
    Layout(ipos).crvIdStart = test.start;
    Layout(ipos).crvIdFinish = test.finish;
    Position(ipos).offId = static_cast<int8_t>(test.side);
    // No turn is negative, so an expected 0 proves that the call wrote its result.
    eng.partAngles().g_maxBendAngle = -1.0;
    MeasurePositionTurnAngle(eng, c_label, ipos);
    EXPECT_NEAR(eng.partAngles().g_maxBendAngle, test.turn, 1e-9)
        << test.start << " to " << test.finish << " on side " << test.side;
  }
}

}  // namespace
}  // namespace pondra
