/*
 * Checks the report on capacity use and the statistics of a run. Uses, events and process calls
 * are recorded in the engine first, then CapacityReport writes the block and returns the captured
 * text. The statistics test fills and counts entries before it opens a stage, to see which of them
 * the opening clears.
 */
#include <gmock/gmock.h>

#include "engine/labels/label_status.h"
#include "engine/run/run_state.h"
#include "engine/run/stages/stage_opening.h"
#include "engine/store/capacity_table.h"
#include "engine/store/run_statistics.h"
#include "engine/store/store_fixture.h"
#include "report/capacity_report.h"
#include "report/report_line.h"
#include "support/log_capture.h"

namespace pondra {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

class RunReport : public StoreFixture {
 protected:
  std::string CapacityReport() {
    const LogCapture log({u"Debug"});
    // Columns that the report leaves unwritten keep the bar and so show up in the expected text.
    ReportLine_Fill(eng, 1, c_reportWidth, '|');
    ReportCapacityUtilisation(eng, ReportMoment::PlacementStart);
    return log.Text();
  }
};

TEST_F(RunReport, CapacityLinesShowTheLargestUseAgainstTheLimit) {
  eng.capacityTable()[CapacityItem::StrategyCharacters].limit = 400;
  // The larger use counts, not the later one: 150 of 400 is printed as 37.500% and stored as 38. A
  // thousand events are shown as 999.
  for (const int32_t use : {150, 80}) RecordCapacityUse(eng, CapacityItem::StrategyCharacters, use);
  for (int event = 0; event < 1000; ++event) CountCapacityEvent(eng, CapacityItem::StrategyCharacters);
  RecordCapacityUse(eng, CapacityItem::TotalFeaturePoints, 5);
  CountProcessCall(eng, 101);

  const std::string report = CapacityReport();
  EXPECT_THAT(report, HasSubstr("\n|processing capacity utilizations:          0          0                 [pl]|\n"));
  EXPECT_THAT(report, HasSubstr("\n|    max Strategy characters               400 utl:        150  37.500% [999]|\n"));
  EXPECT_THAT(report, HasSubstr("|no capacity limit hit:"));
  EXPECT_THAT(report, Not(HasSubstr("effect:")));
  EXPECT_EQ(eng.capacityTable()[CapacityItem::StrategyCharacters].percent, 38);
}

TEST_F(RunReport, EffectsFollowAHitUnlessItEndedTheRun) {
  RecordCapacityUse(eng, CapacityItem::Labels, 5);
  for (const int code : {7, 401, 401}) CountProcessCall(eng, code);
  const std::string report = CapacityReport();
  EXPECT_THAT(report, ContainsRegex(">>>>max Labels: +0 utl: +0 +0.000%"));
  EXPECT_THAT(report, HasSubstr("|capacity limit(s) hit - processing not terminated:"));
  EXPECT_THAT(report, HasSubstr("|effect:" + std::string(62, ' ') + "[  1]  |\n|effect: unknown "));

  // A hit marked this way ends the run, and the calls counted above no longer give effect lines.
  MarkCapacityLimitHit(eng, CapacityItem::Nodes);
  EXPECT_THAT(CapacityReport(), testing::AllOf(HasSubstr("- processing terminated:"), Not(HasSubstr("effect:"))));
}

TEST_F(RunReport, StatisticsOfTheInputOutliveThoseOfAStep) {
  AddPoint(Label(u"Oslo", pointClass));
  AddPoint();
  AddLine(straightLine);
  // The value 9 makes a later reset visible: entry 5001 is counted from 9 to 10 and survives.
  // Entry 1000 lies in the second reset and goes from 0 to 1, while 1001 is cleared when the stage
  // opens.
  ResetRunStatistics(eng, -5, 20000, 9);
  ResetRunStatistics(eng, 1, c_lastStepStatistic, 0);
  for (const int entry : {0, 1000, 1001, 5001, 10001}) SetOrCountRunStatistic(eng, entry, 0, StatisticMode::Count);
  OpenStage(eng);

  std::vector<int32_t> values;
  for (const int entry : {1, 2, 3, 4, 5, 6, 1000, 1001, 5001}) values.push_back(GetRunStatistic(eng, entry));
  EXPECT_THAT(values, testing::ElementsAre(3, 1, 2, 1, 1, 0, 1, 0, 10));
}

}  // namespace
}  // namespace pondra
