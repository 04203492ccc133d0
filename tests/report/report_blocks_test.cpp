/*
 * Runs a small map up to a chosen step, has single blocks of the run report written and compares
 * the captured text. Run leaves the engine with the chosen step as the current one, which the
 * blocks print in their frame, and TextOf captures what one function writes. Other checks concern
 * side effects: a report must leave rasters, label texts and the current label alone, and must
 * pass over labels that have been released.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>
#include <sstream>

#include "engine/records/current_label_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_store.h"
#include "engine/store/run_statistics.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster_state.h"
#include "report/blocks/diagnostic_dumps.h"
#include "report/blocks/parameter_dump.h"
#include "report/blocks/raster_counts.h"
#include "report/blocks/run_blocks.h"
#include "report/blocks/step_blocks.h"
#include "support/log_capture.h"
#include "support/test_map.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

/// Three towns, of which a barrier leaves one unlabelled.
class ReportBlocks : public testing::Test {
 protected:
  // Adds its towns on every call, so a test calls it once. The reference it returns is good for as
  // long as the fixture's map.
  Eng& Run(ProcessNumber last) {
    map.AddPoint({100, 100}, u"Oslo");
    map.AddPoint({120, 400}, u"Bergen");
    map.AddPoint({400, 400}, u"Hidden");
    // The rectangle encloses Hidden at (400, 400) and neither of the other towns.
    map.AddBarrier({300, 300, 500, 500});
    // The number is set again after the run because the blocks go by the current one, as in *12*
    // for FinalPositions.
    SetProcessNumber(map.RunThrough(last), last);
    return map.eng();
  }

  // Captures the output of the block alone. The newline added at the end lets an expected text
  // that ends in one match the last line too.
  static std::string TextOf(const std::function<void()>& block) {
    const LogCapture log({u"Debug"});
    block();
    return log.Text() + '\n';
  }

  TestMap map;
};

TEST_F(ReportBlocks, AFinishedRunHasItsColumnsAndIsLeftAsItWas) {
  Eng& eng = Run(ProcessNumber::FinalPositions);
  // These are copies, not references, as they are compared with the engine's own data after the
  // reports.
  const RasterGrid features = eng.featureRaster().m_featureRaster;
  const RasterGrid labels = eng.labelRaster().m_labelRaster;
  const std::vector<char16_t> texts(eng.labelStore().LabelCharArray.begin(), eng.labelStore().LabelCharArray.end());
  const std::string report = TextOf([&] {
    ReportConnectionEnd(eng);
    ReportFinalCheckSt(eng);
    ReportPlacementStart(eng);
    ReportProcessStep(eng);
    ReportPlacementEnd(eng);
    ReportFinalCheckPl(eng);
    ReportStoreLabelCharacters(eng);
    // Error codes take two digits: 7 is shown as [ei07] here, and 4 as [ef04] by the error check
    // below.
    ReportInputError(eng, 1, 7);
    ReportParameters(eng);
    ReportKeyNumbering(eng, 1);
    ReportFeaturePosition(eng, 1, 1, ChosenPosition(eng, 1));
    ReportLogFeatures(eng);
    ReportTimingLine(eng);
    ReportOverlapDeletion(eng);
    ReportCodeSegments(eng);
    ReportErrorCheck(eng, 2, 4);
    ReportSeparationModule(eng, SeparationNote::Start, 0);
    ReportNodeLinks(eng);
    ReportAreaLineFeatures(eng);
  });

  std::istringstream lines(report);
  // getline drops the line break, so the limit of 78 counts columns alone.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 78U) << line;
  // The third of the map bounds is the diagonal, cut and not rounded: for sides of 500 it is
  // 707.10678, shown as 707.1067.
  for (const char* line : {
           "map bounds - w:          0.0000        501.0000        707.1067",
           "\n*12*process: [1] GET LABELS FINAL POSITION                        *",
           "\n*12*number of labels:          3          1          1            *          *\n",
           "\n*12*section:   1 - number of labels:          2                   *          *\n",
           "\n*12*number of labels overlapping[0]:          0 [1]:          0",
           "\n*12*processing error: not found",
           "\n*feature type: 1          3          2",
           "\n*12*store labels characters(ensureR                               *",
           "\n*input error in feature:          1                                **[ei07]**",
           "\n*iqlt_lvl(): 3 ",
           "\n*rprm_rb_ftr_sym_wid(iftr):          4.0000 ",
           "\n*iprm_rb_lab_wgt(ilab):  256 ",
           "\n*iprm_rb_lab_box(ilab): 0 ",
           "\n*metrics for character: O 100.000% 100.000% -25.000%",
           "\ne: 500.0000 ",
           "pondra run parameters - run:          0-[0] [1:         0:  [",
           "\n*map types - pcl: 0 cai: 0 ",
           "\n*quality level: 3 scaling factor: ",
           "\n*purge leading/trailing separators: ",
           "\n*feature type: 1          0          1 ",
           "\n*actual time: 00:00:",
           "errorcheck[12:0:0]: not ok in feature:          2              **[ef04]**",
           "\n*12*set labels characters separate:                               *",
           "\n*12*number of nodes:          0 ityp:",
       }) {
    EXPECT_THAT(report, HasSubstr(line));
  }
  EXPECT_THAT(
      report,
      ContainsRegex(R"(finalcheck pl\[3\] +[0-9]+  ok \[ +[0-9]+\] \[ +[0-9]+\]  \[[0-9]{8}:[0-2][0-9]:[0-5][0-9]\])"));
  EXPECT_THAT(report, ContainsRegex(R"(\*finalcheck st +[0-9]+  ok +\[[0-9]{8}:[0-2][0-9]:[0-5][0-9]\])"));
  EXPECT_THAT(report, Not(HasSubstr("**[et")));
  EXPECT_TRUE(eng.featureRaster().m_featureRaster == features);
  EXPECT_TRUE(eng.labelRaster().m_labelRaster == labels);
  EXPECT_TRUE(std::ranges::equal(eng.labelStore().LabelCharArray, texts));
}

TEST_F(ReportBlocks, LabelsThatThePurgeReleasedArePassedOver) {
  Eng& eng = Run(ProcessNumber::EndPlacement);
  // As the end of the run leaves the slot of a label whose feature was purged.
  SetLabelListEntry(eng.labelStore().labelList, map.LabelNumber(u"Bergen"), nullptr);

  const std::string report = TextOf([&] {
    ReportParameters(eng);
    ReportKeyNumbering(eng, 1);
    ReportAreaLineLabels(eng);
    ReportOverlapDeletion(eng);
    ReportCodeSegments(eng);
    for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
      ReportLabelPosition(eng, ilab, 1);
      // Labels that are present are only reported. The counters are checked on the empty slot,
      // where each has to return 0 instead of reading a label.
      if (FindLabelObject(eng, ilab)) continue;
      for (const auto count : {CountSplitPositions, CountOffsetPositions, CountCurvedPositions, CountSplitPositionsAll,
                               CountOffsetPositionsAll, CountCurvedPositionsAll, CountAbbreviatedPositions,
                               CountLayoutTopBitPositions, CountFlaggedPositions, CountLayoutMarkedPositions}) {
        EXPECT_EQ(count(eng, ilab), 0);
      }
    }
  });
  // Label 3 is still listed, which shows that the report steps over the gap and does not end
  // there.
  EXPECT_THAT(report, HasSubstr("\n label:          3 classes:"));
  EXPECT_THAT(report, Not(HasSubstr("\n label:          2 classes:")));
  EXPECT_THAT(report, Not(HasSubstr("\n label: Bergen")));
  EXPECT_THAT(report, HasSubstr("number of area-line features and labels:"));
}

TEST_F(ReportBlocks, TheScoresOfTheChosenPositionsLeaveTheCurrentLabelAsItWas) {
  Eng& eng = Run(ProcessNumber::OptimumPositions);
  const int oslo = map.LabelNumber(u"Oslo");
  SelectCurrentLabel(eng, oslo);
  // A copy of the state, whereas the variable read after the report refers to the live one.
  const CurrentLabel before = eng.currentLabel();

  // Bergen is scored after Oslo, and its layout would be the one that the overlap filter finds current.
  EXPECT_THAT(TextOf([&] { ReportProcessStep(eng); }), HasSubstr("\n*10*labels optimum position - scores:"));
  const CurrentLabel& after = eng.currentLabel();
  EXPECT_EQ(after.m_currentLabel, oslo);
  // Compared byte by byte, so a change in any field of the block is noticed. Of the characters
  // only the number is compared.
  EXPECT_EQ(std::memcmp(&after.block, &before.block, sizeof before.block), 0);
  EXPECT_EQ(after.chars.size(), before.chars.size());
}

TEST_F(ReportBlocks, TheDateAndTimeShowTheHourAndTheMinute) {
  Eng& eng = Run(ProcessNumber::FinalPositions);
  // Gives the local time in the form of the report, 14 characters and two brackets. strftime
  // returns the length it wrote, and the string is built from the buffer only after that call has
  // filled it.
  const auto stamp = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    return "[" + std::string(text, std::strftime(text, sizeof text, "%Y%m%d:%H:%M", &local)) + "]";
  };
  // One stamp is taken on either side of the report because the minute may change in between; a
  // match with either will do.
  const std::string before = stamp();
  const std::string report = TextOf([&] { ReportFinalCheckSt(eng); });
  const std::string after = stamp();
  const size_t text = report.find("finalcheck st");  // From column 2.
  ASSERT_NE(text, std::string::npos);
  const std::string field = report.substr(text + 60, before.size());  // Columns 62 to 77.
  EXPECT_TRUE(field == before || field == after) << field;
}

TEST_F(ReportBlocks, AStepShowsAndStoresItsOwnFigures) {
  Eng& eng = Run(ProcessNumber::RasteriseFeatures);
  EXPECT_THAT(TextOf([&] { ReportProcessStep(eng); }), HasSubstr("RASTERISE FEATURES - pixels:    501 x    501"));
  // Writing the step also stores the figure, so the statistic is read after the report.
  EXPECT_EQ(GetRunStatistic(eng, 51), 501);
  // No label is in the raster at this step, so all 501 * 501 = 251001 cells are zero.
  EXPECT_EQ(CountRasterCells(eng).labels.zero, 501 * 501);

  // Only the number changes and no step is run, since the report goes by the current number. For
  // 15 it writes no counts.
  SetProcessNumber(eng, ProcessNumber::FilterTrialPositions);
  EXPECT_THAT(TextOf([&] { ReportProcessStep(eng); }), HasSubstr("[024]"));
  SetProcessNumber(eng, ProcessNumber{15});
  EXPECT_THAT(TextOf([&] { ReportProcessStep(eng); }), Not(HasSubstr("number of")));
}

TEST_F(ReportBlocks, WrongCountsAndErrorsGetTheirCodes) {
  Eng& eng = Run(ProcessNumber::LabelDimensions);
  // Adds a line that the map does not contain. The feature count is flagged for it, while the
  // label count, which is untouched, stays clear.
  ++eng.featureStore().m_numFtrsOfKind[PlacementKind::Line];
  SetProcessNote(eng, 12);
  EXPECT_THAT(TextOf([&] { ReportFeatureCount(eng); }), HasSubstr("***[et05]***\n"));
  EXPECT_THAT(TextOf([&] { ReportLabelCount(eng); }), Not(HasSubstr("[et")));
  EXPECT_THAT(TextOf([&] { ReportProcessingErrors(eng); }), ContainsRegex(R"(found \[  12\] +\*\*\*\[ep\*\*\]\*\*)"));
}

}  // namespace
}  // namespace pondra
