/*
 * Reports the process step that has just run and records its figures. `ReportProcessStep` writes
 * the header with the step's time, then the count checks, the lines that apply to the step, and
 * the capacity table; the current process number decides which lines appear. The functions also
 * write to the run statistics and the process times, so calling them changes more than the log.
 * Kept counts are printed and stored, while fresh counts serve to check them.
 */
#include "report/blocks/step_blocks.h"

#include <algorithm>

#include "engine/labels/label_pair_state.h"
#include "engine/labels/label_status_counts.h"
#include "engine/run/process_timer.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/run_statistics.h"
#include "raster/raster_window.h"
#include "report/blocks/optimum_blocks.h"
#include "report/blocks/raster_counts.h"
#include "report/blocks/report_row.h"
#include "report/capacity_report.h"
#include "support/log.h"

namespace pondra {
namespace {

using enum ProcessNumber;

// The report knows three steps beyond those of a run.
constexpr ProcessNumber c_generateKeys{14};
// Such a step gets a header line and no more, because `ReportProcessStep` returns right after it.
constexpr ProcessNumber c_generateLists{15};

constexpr int c_rasterWidthStatistic = 51;
constexpr int c_rasterHeightStatistic = 52;
constexpr int c_deletedInPlacementStatistic = 95;

// Both ends are included. The test compares process numbers, so it relies on the steps being
// numbered in the order in which they are named here.
bool IsStep(const Eng& eng, ProcessNumber first, ProcessNumber last) {
  return CurrentProcess(eng) >= first && CurrentProcess(eng) <= last;
}

// Takes 21 columns from `column` on. From 46 the digit lands in 66, just before the star in 67.
void ReportPassCount(ReportRow& row, int column, int32_t count) {
  row.Char(column, '-').Text(column + 2, "number of passes:").Digit(column + 20, count);
}

void AddStepDetail(Eng& eng, ReportRow& row) {
  switch (CurrentProcess(eng)) {
    case RasteriseFeatures: {
      const CellRect& window = eng.rasterWindow().bounds;
      // The window's bounds are inclusive, hence the 1: columns 3 to 10 are 8 pixels wide. The
      // size is stored in the statistics along with being printed.
      const int32_t width = eng.runStatistics()[c_rasterWidthStatistic] = window.lastColumn - window.firstColumn + 1;
      const int32_t height = eng.runStatistics()[c_rasterHeightStatistic] = window.lastRow - window.firstRow + 1;
      row.Text(37, "- pixels:").Int(47, 52, width).Char(54, 'x').Int(56, 61, height);
      break;
    }
    case FilterTrialPositions:
      row.Bracketed(62, 64, 1024);
      break;
    case OptimumPositions:
      ReportPassCount(row, 46, eng.quality().num_pasx_gop);
      break;
    case FilterOverlappingLabels:
      ReportPassCount(row, 44, eng.quality().num_pasx_flt);
      break;
    default:
      break;
  }
}

void ReportStepHeader(Eng& eng) {
  const RunState& run = eng.runState();
  ReportHeavyRule();
  ReportRow row = ReportRow::Framed(eng, "process:");
  row.Bracketed(15, 15, run.m_firstPlacement).Text(18, 45, StepName(ReportedProcess(eng)));
  // Comes after the step name, so the detail wins where a long name reaches into its columns.
  AddStepDetail(eng, row);

  const auto ticks = static_cast<int32_t>(run.m_stageEndClock - run.m_stageStartClock);
  // The time is stored as measured, even when negative, and just the printed value is raised to 0.
  // Steps past the final positions print a time but do not store one.
  if (IsStep(eng, ConnectFeatures, FinalPositions)) SetProcessTime(eng, ReportedProcess(eng), ticks);
  if (IsStep(eng, ConnectFeatures, c_generateLists)) row.Value(std::max(ticks, 0));
  row.Flush();
}

/// The counts of the features, or of the labels.
struct Census {
  // The total includes the inactive ones.
  int32_t all = 0;
  int32_t inactive = 0;
  KindCounts ofKind;
  KindCounts inactiveOfKind;

  // `!active` counts as 1, so an inactive entry raises both the totals and the inactive counts.
  void Add(PlacementKind kind, bool active) {
    ++all;
    ++ofKind[kind];
    inactive += !active;
    inactiveOfKind[kind] += !active;
  }
};

/// Finishes a check line with the last of the differences, if there is any.
void FlushChecked(ReportRow& row, const Census& kept, const Census& counted) {
  // The codes share one place on the line, so a later one replaces an earlier one. If a kind's
  // inactive count and the inactive total both differ, 06 is written first and 08 is what remains.
  // The totals are compared last and so take precedence over the kinds.
  for (const PlacementKind kind : c_reportedKinds) {
    if (kept.ofKind[kind] != counted.ofKind[kind]) row.Code("et", 5);
    if (kept.inactiveOfKind[kind] != counted.inactiveOfKind[kind]) row.Code("et", 6);
  }
  if (kept.all != counted.all) row.Code("et", 7);
  if (kept.inactive != counted.inactive) row.Code("et", 8);
  row.Flush();
}

/// The entries of the labels follow those of the features.
enum class Counted { Features = 0, Labels = 1 };

void StoreCounts(Eng& eng, Counted what, const Census& census) {
  // Each pair of entries holds features first and labels second: entry 13 is for the features and
  // 14 for the labels.
  const auto store = [&](int entry, int32_t value) { eng.runStatistics()[entry + static_cast<int>(what)] = value; };
  const ProcessNumber process = CurrentProcess(eng);
  if (process == ConnectFeatures) store(13, census.all);
  if (process == BeginPlacement) store(15, census.all);
  if (process == LabelDimensions) {
    store(19, census.all);
    store(21, census.inactive);
    store(23, census.all);
  }
  // Two entries for each step: process p keeps its inactive features in 2p + 15 and its inactive
  // labels in 2p + 16, so number 7 would use 29 and 30.
  if (IsStep(eng, FilterLabels, FinalPositions)) store(2 * ReportedProcess(eng) + 15, census.inactive);
  // Entries 91 to 94 are written just for maps with street features. Anything that must be stored
  // for all maps belongs above this line.
  if (eng.featureStore().m_numFtrsOfKind[PlacementKind::Street] == 0) return;
  if (process == RasteriseFeatures) store(91, census.all);
  if (process == OptimumPositions) store(93, census.all);
}

void ReportLabelDensity(Eng& eng) {
  // The density is not computed here but looked up among the log values by its key.
  ReportLine_Stars();
  ReportRow::Framed(eng, "map labels density:").Real(25, 31, GetLogValue("dnsml"), 3).Flush();
}

/// No stage makes such features.
void ReportOlFeatureCounts(Eng& eng) {
  ReportLine_Stars();
  ReportRow::Framed(eng, "ol features-1:").Int(20, 29, 0).Int(31, 40, 0).Flush();
  ReportRow::Framed(eng, "ol features-2:").Int(20, 29, 0).Int(31, 40, 0).Flush();
  ReportLine_Stars();
  ReportRow::Framed(eng, "number of line ol features:").Int(33, 42, 0).Int(44, 53, 0).Flush();
  ReportRow::Framed(eng, "number of area-line ol features:").Int(38, 47, 0).Int(49, 58, 0).Flush();
}

void ReportLabelRepeatCount(Eng& eng) {
  int32_t count = 0;
  for (int ilab = eng.labelPairs().m_pairedLabelFirst; ilab <= eng.labelPairs().m_pairedLabelLast; ++ilab) {
    // `IsLabelNumber` is asked first so that the second test is made for valid labels alone. A
    // range whose last label lies before its first gives 0.
    count += IsLabelNumber(eng, ilab) && IsLabelProcessed(eng, ilab);
  }
  ReportLine_Stars();
  ReportRow::Framed(eng, "number of line features label repeat:").Int(43, 52, count).Flush();
}

void ReportTrialPositionCounts(Eng& eng) {
  const int32_t count = CountAllTrialPositions(eng);
  // No labels give an average of 0 instead of a division by zero.
  const double average = LabelCount(eng) > 0 ? static_cast<double>(count) / LabelCount(eng) : 0.0;
  const auto line = [&](std::string_view word, int32_t mark, int statistic) {
    // The gap in the title takes a word of five letters in columns 15 to 19. Both lines show the
    // same count. The average is cut, not rounded: 30 positions for 8 labels show 3.7.
    ReportRow row = ReportRow::Framed(eng, "number of       positions:").Text(15, word);
    row.Int(32, 41, count).Text(43, "ave:").Real(48, 52, average, 1).Digit(63, 0);
    if (CurrentProcess(eng) >= TrialPositions) row.Int(65, 66, mark);
    row.Flush();
    // `statistic` is 25 or 26, so the two lines of a step fill neighbouring entries. The step that
    // generates keys prints the lines without storing them.
    if (IsStep(eng, TrialPositions, FinalPositions)) eng.runStatistics()[2 * ReportedProcess(eng) + statistic] = count;
  };
  ReportLine_Stars();
  line("trial", 10, 25);
  line("valid", 1, 26);
}

}  // namespace

void ReportProcessStep(Eng& eng) {
  const ProcessNumber process = CurrentProcess(eng);
  const bool isPlacementStep = IsStep(eng, LabelDimensions, FinalPositions);
  ReportStepHeader(eng);
  if (process >= c_generateLists) return;

  ReportFeatureCount(eng);
  ReportLabelCount(eng);
  if (process == LabelDimensions) ReportLabelDensity(eng);
  if (process != None) ReportOlFeatureCounts(eng);
  ReportLabelRepeatCount(eng);
  if (isPlacementStep || process == c_generateKeys) ReportTrialPositionCounts(eng);
  if (process == FinalPositions) ReportOptimumProbability(eng);
  if (IsStep(eng, FilterTrialPositions, FinalPositions)) ReportOptimumScores(eng);
  // The raster counts go into the statistics for placement steps and are merely reported for the
  // others.
  if (process != None) ReportRasterPixelCounts(eng, {.store = isPlacementStep});
  ReportProcessingErrors(eng);
  ReportCapacityUtilisation(eng, ReportMoment::AfterStep);
}

void ReportFeatureCount(Eng& eng) {
  const FeatureStore& store = eng.featureStore();
  // The values follow the order of the members of `Census`: total, inactive, by kind, inactive by
  // kind.
  const Census kept{FeatureCount(eng), store.m_numFtrsInactive, store.m_numFtrsOfKind, store.m_numFtrsInactiveOfKind};
  Census counted;
  // Features are numbered from 1. The fresh count visits every feature, so the cost of the check
  // grows with the map.
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) counted.Add(FeatureKind(eng, iftr), IsFeatureActive(eng, iftr));

  ReportLine_Stars();
  ReportRow row = ReportRow::Framed(eng, "number of features:");
  FlushChecked(row.Int(25, 34, kept.all).Int(36, 45, kept.inactive).Digit(56, 0), kept, counted);
  StoreCounts(eng, Counted::Features, kept);
}

void ReportLabelCount(Eng& eng) {
  const LabelStatusCounts& status = eng.labelStatusCounts();
  const Census kept{LabelCount(eng), status.m_numLabsInactive, eng.labelStore().m_numLabsOfKind,
                    status.m_numLabsInactiveByKind};
  Census counted;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab)
    counted.Add(LabelFeatureKind(eng, ilab), IsLabelActive(eng, ilab));

  // No line of stars comes first, so in the step report this line joins the block of the feature
  // counts.
  ReportRow row = ReportRow::Framed(eng, "number of labels:");
  FlushChecked(row.Int(23, 32, kept.all).Int(34, 43, kept.inactive).Int(45, 54, status.m_numLabsPlcDel), kept, counted);
  StoreCounts(eng, Counted::Labels, kept);
  if (CurrentProcess(eng) == FilterOverlappingLabels) {
    eng.runStatistics()[c_deletedInPlacementStatistic] = status.m_numLabsPlcDel;
  }
}

void ReportProcessingErrors(Eng& eng) {
  ReportLine_Stars();
  // Blanks the star that `Framed` has put in the last column. In the step report the capacity
  // block comes next and keeps that blank.
  ReportRow row = ReportRow::Framed(eng, "processing error:").Char(c_reportWidth, ' ');
  if (IsProcessNoteSet(eng)) {
    row.Text(23, "found").Bracketed(30, 33, eng.runState().m_processNote).Code("ep");
  } else {
    row.Text(23, "not found");
  }
  row.Flush();
}

}  // namespace pondra
