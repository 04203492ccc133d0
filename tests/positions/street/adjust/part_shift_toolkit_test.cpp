/*
 * Checks the scope objects that a part adjuster puts around its trials, and the size of its step.
 * The scopes change switches or distances held in the engine and put them back when they end, so
 * the tests look at that state before, inside and after a block. Words are laid by hand at round
 * distances, which lets a moved word, its baseline and its correction be told apart by value. The
 * last test covers the conditions under which the adjusters leave a position alone.
 */
#include "positions/street/adjust/part_shift_toolkit.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/records/current_label_state.h"
#include "engine/records/layout_state.h"
#include "engine/records/part_adjustment_state.h"
#include "engine/records/work_record_state.h"
#include "engine/run/quality_settings.h"
#include "positions/common/part_distances.h"
#include "positions/street/adjust/by_bend.h"
#include "positions/street/adjust/by_overlap.h"
#include "positions/street/adjust/for_conflicts.h"
#include "positions/street/adjust/split_offsets.h"
#include "raster/cost/score_state.h"
#include "raster/raster_window.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

TEST(TrialLayoutCheck, ATrialRecordsItsOwnFailureAndLeavesTheCallersAlone) {
  TestMap map;
  LayoutControl& layout = map.eng().layout();
  struct Case {
    bool recording;
    bool earlierFailure;
  };
  // The three rows leave out the case where both flags start false. In each row at least one flag
  // differs from what the scope sets, so giving back the caller's values can be seen.
  for (const Case& c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
    layout.g_recordGeometryFailure = c.recording;
    layout.g_geometryFailed = c.earlierFailure;
    {
      const TrialLayoutCheck check(map.eng());
      EXPECT_TRUE(layout.g_recordGeometryFailure);
      EXPECT_FALSE(check.Failed());
      // The opposite of the caller's value is written, so a trial's result that leaked out of the
      // scope would fail the last check.
      layout.g_geometryFailed = !c.earlierFailure;
      EXPECT_EQ(check.Failed(), !c.earlierFailure);
    }
    EXPECT_EQ(layout.g_recordGeometryFailure, c.recording);
    EXPECT_EQ(layout.g_geometryFailed, c.earlierFailure);
  }
}

/// A street label with a position of three words laid by hand: 10, 30 and 50 along the line, none of them corrected.
class PartShiftScopes : public LayoutFixture {
 protected:
  static constexpr int c_position = 1;

  void SetUp() override {
    map.AddStreet({{0, 100}, {400, 100}}, u"Old Mill Road");
    Measure();
    AddPosition();
    TrialPosition& position = Position(c_position);
    position.layout.Edit().numWords = 3;
    for (int word = 1; word <= 3; ++word) SetPartDist1(position, word, 20.0 * word - 10.0);
    // The saves make 10, 30 and 50 the baseline. Later calls of SetPartDist1 move the working
    // distances and leave it where it is.
    SavePartDist1(position);
    SavePartDist2(position);
  }

  void MoveWords(double by) {
    for (int word = 1; word <= 3; ++word)
      SetPartDist1(Position(c_position), word, GetPartDist1(Position(c_position), word) + by);
  }
  double Baseline(int word) { return GetPartDist3(Position(c_position), word); }
  double Working(int word) { return GetPartDist1(Position(c_position), word); }
};

TEST_F(PartShiftScopes, FreshBaselinesNestAndEachGivesBackWhatItFound) {
  MoveWords(5.0);  // Working 15, 35, 55 on a baseline of 10, 30, 50.
  {
    const FreshBaseline outer(eng, c_label, c_position);
    EXPECT_EQ(Baseline(2), 35.0);
    MoveWords(5.0);
    {
      // The second word now works at 40, and this becomes the inner baseline. When the scopes end,
      // the baseline goes back to 35 and then to 30, but the moves stay: 30 + 3 * 5 = 45.
      const FreshBaseline inner(eng, c_label, c_position);
      EXPECT_EQ(Baseline(2), 40.0);
      MoveWords(5.0);
    }
    EXPECT_EQ(Baseline(2), 35.0);
  }
  EXPECT_EQ(Baseline(1), 10.0);
  EXPECT_EQ(Baseline(2), 30.0);
  EXPECT_EQ(Baseline(3), 50.0);
  EXPECT_EQ(Working(2), 45.0);
}

TEST_F(PartShiftScopes, BaseDistancesAreNotedForTheWordsOfThePosition) {
  SetPartDist2(Position(c_position), 2, 4.0);
  const BaseDistances noted = NoteBaseDistances(eng, c_label, c_position);
  EXPECT_EQ(noted.count, 3);
  EXPECT_EQ(noted.values[1], 10.0);
  // The base distance is the working distance less the correction: 30 - 4 = 26. The values are
  // indexed from 1, like the words.
  EXPECT_EQ(noted.values[2], 26.0);
  EXPECT_EQ(noted.values[3], 50.0);
}

TEST_F(PartShiftScopes, AnAdjusterThatIsStoppedLeavesTheSwitchesAsItFoundThem) {
  eng.scoreState().g_partModeScoreCaching = true;
  try {
    const AdjusterFrame frame(eng, c_label, c_position);
    EXPECT_TRUE(eng.partAdjustment().g_partAdjustActive);
    EXPECT_FALSE(eng.scoreState().g_partModeScoreCaching);
    // Thrown while the frame is alive, so its destructor must reset the switches during unwinding.
    // Caching was set to true first because the frame turns it off.
    throw std::runtime_error("stopped");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(eng.partAdjustment().g_partAdjustActive);
  EXPECT_TRUE(eng.scoreState().g_partModeScoreCaching);
}

TEST_F(PartShiftScopes, TheWordMeasureHoldEndsOnceAndForgetsTheCurrentLabel) {
  {
    WordMeasureHold hold(eng, c_label, c_position);
    EXPECT_TRUE(eng.workRecord().g_holdWordMeasure);
    hold.Close();
    EXPECT_FALSE(eng.workRecord().g_holdWordMeasure);
    EXPECT_EQ(eng.currentLabel().m_currentLabel, 0);
    // Close has already set the current label to 0. Setting it again shows that the destructor
    // does nothing after Close; a second ending would clear it.
    eng.currentLabel().m_currentLabel = c_label;
  }
  EXPECT_EQ(eng.currentLabel().m_currentLabel, c_label);
}

TEST_F(PartShiftScopes, TheStepIsAShareOfTheWidthUnitAndHalvedInTheLatePass) {
  eng.currentLabel().block.widthUnit = 8.0;
  eng.quality().rqlt_prt = 0.25;
  EXPECT_EQ(PartShiftStep(eng), 2.0);
  eng.partAdjustment().g_partAdjustMode = PartAdjustMode::HalfSteps;
  EXPECT_EQ(PartShiftStep(eng), 1.0);
}

TEST_F(PartShiftScopes, AWidthUnitBelowARasterCellStepsAsOneCell) {
  eng.quality().rqlt_prt = 0.25;
  RasterWindow& window = eng.rasterWindow();
  // The least width unit is min(2, 4) = 2, so units of 1e-8 and 0 both step by 2 * 0.25 = 0.5.
  // Half steps are taken after that limit, which gives 0.25 at the end.
  window.cellWidth = 2.0;
  window.cellHeight = 4.0;
  struct Case {
    double widthUnit;
    double step;
  };
  // The smaller side of a cell is the least unit; a text of size 0 still moves.
  for (const Case& c : {Case{8.0, 2.0}, Case{2.0, 0.5}, Case{1e-8, 0.5}, Case{0.0, 0.5}}) {
    eng.currentLabel().block.widthUnit = c.widthUnit;
    EXPECT_EQ(PartShiftStep(eng), c.step) << c.widthUnit;
  }
  eng.partAdjustment().g_partAdjustMode = PartAdjustMode::HalfSteps;
  EXPECT_EQ(PartShiftStep(eng), 0.25);
}

TEST_F(PartShiftScopes, StraightTextAndASwitchedOffQualityAreNotAdjusted) {
  struct Case {
    const char* name;
    bool adjust;
    int8_t crvId;
  };
  // Each row closes one gate and leaves the other open. The position is also split and has an
  // offset, so that the split adjuster is not idle merely for lack of a split.
  for (const Case& c : {Case{"switched off", false, 1}, Case{"straight", true, 0}}) {
    eng.quality().lqlt_prt_1 = c.adjust;
    TrialPosition& position = Position(c_position);
    position.crvId = c.crvId;
    position.splId = c_splitInHalves;
    position.layout.Edit().off = 10.0f;
    EXPECT_FALSE(AdjustPartsByCount(eng, c_label, c_position)) << c.name;
    AdjustPartsByOverlap(eng, c_label, c_position);
    AdjustSplitPartOffsets(eng, c_label, c_position);
    EXPECT_EQ(Working(2), 30.0) << c.name;
    EXPECT_EQ(position.layout->off, 10.0f) << c.name;
  }
  // This call runs in the state that the last row left: the quality switched on and the text
  // straight.
  EXPECT_FALSE(AdjustPartsForConflicts(eng, ConflictMode::LabelsAndFeatures, c_label, c_position));
}

}  // namespace
}  // namespace pondra
