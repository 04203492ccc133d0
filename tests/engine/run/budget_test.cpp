#include <cmath>
#include <new>

#include "engine/engine_fixture.h"
#include "engine/run/memory_model.h"
#include "engine/run/position_budget.h"
#include "engine/run/run_state.h"
#include "run/load.h"
#include "run/position_budget_sizing.h"
#include "run/raster_sizing.h"
#include "support/log_capture.h"
#include "support/settings.h"

namespace pondra {
namespace {

using testing::HasSubstr;

/// Ten labelled points, which are reckoned at 10 * (216 + 16 + 344) = 5760 bytes.
class Budget : public EngineFixture {
 protected:
  static constexpr uint64_t c_fixedMemory = 220 * c_megabyte + 5760;

  Budget() {
    LabelClass& towns = AddPointClass();
    for (int town = 1; town <= 10; ++town) AddPoint({town * 5.0, 50}, &towns);
  }

  double CellsFor(const Envelope& extent, double scale) { return EnvelopeArea(SizeRasters(eng, extent, scale, 2.0)); }
};

TEST_F(Budget, RastersFollowTheScaleWithinTheirLimits) {
  EXPECT_EQ(SizeRasters(eng, {0, 0, 400, 100}, 1.5, 2.0), (Envelope{0, 0, 1200, 300}));
  EXPECT_EQ(SizeRasters(eng, {0, 0, 7, 7}, 0.0, 2.0), (Envelope{0, 0, 1000, 1000}));
  EXPECT_NEAR(CellsFor({0, 0, 1, 1}, 1.0), 100, 1e-6) << "the host's minimum";
  EXPECT_NEAR(CellsFor({0, 0, 2000, 2000}, 1.0), 16e6, 1e-3);

  eng.SetLimitExtentToData(true);
  EXPECT_NEAR(CellsFor({0, 0, 2000, 2000}, 1.0), 9e6, 1e-3);
  EXPECT_NEAR(CellsFor({0, 0, 1e12, 1e12}, 1e9), 9e6, 1e-3);
  EXPECT_EQ(SizeRasters(eng, {0, 0, 1e9, 1e-9}, 0.0, 1.0), (Envelope{0, 0, 1e6, 1}));
  EXPECT_EQ(SizeRasters(eng, {0, 0, 1e-9, 1e9}, 0.0, 1.0), (Envelope{0, 0, 1, 1e6}));
}

TEST_F(Budget, RastersShrinkToLeaveRoomForTrialPositions) {
  // The map asks for 40000 cells. 100 positions a label take 224000 bytes, and 20 take 44800.
  const struct {
    uint64_t spare;
    double cells;
    const char* warning;
  } cases[] = {{224000 + 4 * 39000, 39000, "may be reduced"},
               {44800 + 4 * 39000, 39000, "may be severely reduced"},
               {0, 100, "may be severely reduced"}};
  for (const auto& [spare, cells, warning] : cases) {
    const LogCapture log({u"Warning"});
    SetMemory(c_fixedMemory + spare);
    EXPECT_NEAR(CellsFor({0, 0, 100, 100}, 1.0), cells, 1e-6) << spare;
    EXPECT_THAT(log.Text(), HasSubstr(warning));
  }
}

TEST_F(Budget, VirtualMemoryCountsUpToTheCeiling) {
  const ScratchRegistry registry;
  SetMemory(1000);
  registry.Set(LogSettingsKey(), u"MaxVirtualMemory", 500u);
  EXPECT_EQ(AvailableMemory(), 1500);
  registry.Set(LogSettingsKey(), u"MaxVirtualMemory", 0xF0000000u);
  EXPECT_EQ(AvailableMemory(), 2147483647);
}

TEST_F(Budget, IsWhatTheMemoryLeavesAndMustHoldAPositionForEachLabel) {
  const LogCapture log({u"Error"});
  AllocateRasters(eng, {0, 0, 9.9, 19.0});
  FortranLoad(eng);
  SetMemory(c_fixedMemory + 4 * 10 * 20 + 224 * 500 + 112);
  CalcMaxNumTrialPositions(eng);
  EXPECT_EQ(eng.positionBudget().m_numTrlPsnsMax, 500.5);

  log.registry().Set(LogSettingsKey(), u"MaxNumTrialPositions", 10u);
  CalcMaxNumTrialPositions(eng);
  log.registry().Set(LogSettingsKey(), u"MaxNumTrialPositions", 9u);
  EXPECT_THROW(CalcMaxNumTrialPositions(eng), std::bad_alloc);
  EXPECT_THAT(log.Text(), HasSubstr("Too many labels (10) for available memory"));
}

TEST_F(Budget, ALabelGetsItsShareOrWhatTheLaterOnesLeave) {
  EXPECT_EQ(TrialPositionAllowance(eng, 1), 0) << "nothing is loaded";
  FortranLoad(eng);
  eng.positionBudget().m_numTrlPsnsMax = 1005;
  AddUsedTrialPositions(eng, 250);
  SetProcessNumber(eng, ProcessNumber::TrialPositions);
  EXPECT_EQ(TrialPositionAllowance(eng, 1), 100);
  EXPECT_EQ(TrialPositionAllowance(eng, 6), 1005 - 250 - 400);
  SetProcessNumber(eng, ProcessNumber::OptimumPositions);
  EXPECT_EQ(TrialPositionAllowance(eng, 1), 200);
  SetProcessNumber(eng, ProcessNumber::FilterOverlappingLabels);
  EXPECT_EQ(TrialPositionAllowance(eng, 1), 300);
}

}  // namespace
}  // namespace pondra
