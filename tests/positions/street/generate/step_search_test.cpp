#include "positions/street/generate/step_search.h"

#include "positions/common/part_distances.h"
#include "positions/path/working_path_state.h"
#include "positions/street/generate/sequence_script.h"
#include "positions/street/words/part_angle_state.h"
#include "positions/street/words/street_step_state.h"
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
  eng.streetSteps().g_sequenceScript = "*u*b*";
  EXPECT_FALSE(RunStreetStepSearch(eng, c_label, ipos));
  EXPECT_EQ(Position(ipos).layout->abbId, 3);
  EXPECT_THAT(Position(ipos).cnt, IsAt(c_centre));
}

TEST_F(StepSearch, SkipsWithoutALayoutWhatCannotFitAtItsSmallestSize) {
  map.AddStreet({{100, 100}, {130, 100}}, u"A Very Long Name Of A Street");
  Measure();
  const int ipos = AddPosition();
  LoadPositionSequenceScript(eng);
  for (StreetStepTable::Column& column : eng.streetSteps().table.columns) column = {};
  eng.streetSteps().table[StreetStep::Shift].maximum = 10;  // So that each attempt has size variants.

  EXPECT_FALSE(RunStreetStepSearch(eng, c_label, ipos));
  EXPECT_EQ(GetPartDist1(Position(ipos), 1), 0.0);
  EXPECT_EQ(GetPartDist1(Position(ipos), 2), 0.0);
}

TEST_F(StepSearch, TheTurnOfAStretchIsItsSharpestBend) {
  MeasureStreet();
  // Turns of 90 degrees left, 45 right, 135 left and 90 right.
  eng.workingPaths().slots[c_basePathSlot] = Polyline({{0, 0}, {10, 0}, {10, 10}, {20, 20}, {10, 20}, {10, 30}});
  eng.workingPaths().slots[2] = Polyline({{0, 0}, {10, 0}, {20, 10}});
  const int ipos = AddPosition();
  struct Case {
    int start, finish, side;
    double turn;
  };
  for (const Case& test :
       {Case{1, 2, 0, 90}, Case{1, 3, 0, 90}, Case{2, 3, 0, 45}, Case{3, 4, 0, 135}, Case{4, 5, 0, 90},
        Case{3, 3, 0, 0}, Case{0, 0, 0, 0}, Case{1, 2, 1, 45}, Case{1, 9, 1, 45}}) {
    Layout(ipos).crvIdStart = test.start;
    Layout(ipos).crvIdFinish = test.finish;
    Position(ipos).offId = static_cast<int8_t>(test.side);
    eng.partAngles().g_maxBendAngle = -1.0;
    MeasurePositionTurnAngle(eng, c_label, ipos);
    EXPECT_NEAR(eng.partAngles().g_maxBendAngle, test.turn, 1e-9)
        << test.start << " to " << test.finish << " on side " << test.side;
  }
}

}  // namespace
}  // namespace pondra
