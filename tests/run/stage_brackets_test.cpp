/*
 * Checks what the opening and closing of a stage do to engine state. The placement test dirties
 * label codes, a feature status and the error code between the end of connection and the start of
 * placement, then looks at what the opening bracket puts back or clears. The other tests cover a
 * timed step that leaves by an exception, and the limits of the call counts and summed times.
 */
#include "run/stage_brackets.h"

#include <stdexcept>

#include "engine/engine_fixture.h"
#include "engine/records/current_label_state.h"
#include "engine/run/process_timer.h"
#include "engine/run/run_state.h"
#include "engine/store/capacity_table.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "run/load.h"
#include "run/raster_sizing.h"
#include "support/log_capture.h"

namespace pondra {
namespace {

// Two point labels of one class, which the tests address as 1 and 2.
class Brackets : public EngineFixture {
 protected:
  Brackets() {
    LabelClass& towns = AddPointClass();
    AddPoint({10, 10}, &towns);
    AddPoint({60, 60}, &towns);
    AllocateRasters(eng, {0, 0, 100, 100});
    FortranLoad(eng);
  }

  void StoreCode(int ilab, EDelLabReason code) { eng.labelStore().m_labStatus[ilab][StatusByte::Current] = code; }
};

TEST_F(Brackets, PlacementStartsFromTheEndOfConnection) {
  BEGIN_PROCESSES_ST(eng);
  StoreCode(1, EDelLabReason::StreetConnection);
  END_PROCESSES_ST(eng);
  // Set after connection has closed, so placement must go back to StreetConnection for label 1.
  // The EditedManually of label 2 is just as late, yet must survive.
  StoreCode(1, EDelLabReason::UnavoidableOverlap);
  StoreCode(2, EDelLabReason::EditedManually);
  SetFeatureStatusByte(eng, 2, StatusByte::Current, EDelLabReason::FeatureDeleted);
  SetEngineErrorCode(eng, 5);

  BEGIN_PROCESSES_PL(eng);
  EXPECT_EQ(Lab_DelCode(eng, 1), EDelLabReason::StreetConnection);
  EXPECT_EQ(Lab_DelCode(eng, 2), EDelLabReason::EditedManually);
  EXPECT_TRUE(IsFeatureActive(eng, 2));
  EXPECT_FALSE(IsEngineErrorSet(eng));
  EXPECT_EQ(eng.capacityTable()[CapacityItem::Labels].use, 2);
  EXPECT_EQ(eng.capacityTable()[CapacityItem::FeatureLabels].use, 1);

  const RunState& state = eng.runState();
  EXPECT_TRUE(state.m_stageSwitches.diagonal);
  EXPECT_FALSE(state.m_stageSwitches.repetition || state.m_stageSwitches.wordSpacing);
  EXPECT_FALSE(state.m_rastScoreSwitch) << "these are no area labels";
}

TEST_F(Brackets, AStepThatThrowsIsStillClosedAndLogged) {
  const LogCapture log({u"Statistic"});
  LabelObject(eng, 2).AddTrialPosition();
  // Label 1 loses its object, so the closing statistics must get past an empty entry. The one
  // trial position logged is that of label 2.
  SetLabelListEntry(eng.labelStore().labelList, 1, nullptr);
  const auto failingStep = [&] {
    const ProcessTimer timer(eng, ProcessNumber::FilterLabels, "FILTER_LABELS");
    EXPECT_EQ(CurrentProcess(eng), ProcessNumber::FilterLabels);
    // Left set on purpose: closing the step during unwinding must bring it back to 0.
    eng.currentLabel().m_currentLabel = 2;
    throw std::runtime_error("fault");
  };
  EXPECT_THROW(failingStep(), std::runtime_error);
  EXPECT_EQ(CurrentProcess(eng), ProcessNumber::None);
  EXPECT_EQ(eng.currentLabel().m_currentLabel, 0);
  EXPECT_THAT(log.Text(),
              testing::ContainsRegex("\n6\tFILTER_LABELS\t[0-9]+\\.[0-9]{6}s\t\\(0:[0-9]+\\)\t#TrlPsn\t1\t$"));
}

TEST_F(Brackets, CallCountsAndTimesKeepWithinTheirRanges) {
  for (int call = 0; call < 1000; ++call) {
    // 500 is counted 1000 times and must stop at 999. Nothing is read back for 0 and 501; their
    // calls need only come through.
    for (const int id : {0, 500, 501}) CountProcessCall(eng, id);
  }
  EXPECT_EQ(eng.runState().m_processCallCounts[500], 999);

  MarkProcessTimesNotRun(eng, RunStage::Placement);
  // The times are 30, 40 and 110. The expected 150 is 40 + 110, so process 3 does not count
  // towards placement.
  for (const int process : {3, 4, 11}) SetProcessTime(eng, process, 10 * process);
  EXPECT_EQ(SumProcessTimes(eng, RunStage::Placement).ticks, 150);
  EXPECT_TRUE(SumProcessTimes(eng, RunStage::Placement).notRun);
  EXPECT_FALSE(SumProcessTimes(eng, RunStage::Connection).notRun);
}

}  // namespace
}  // namespace pondra
