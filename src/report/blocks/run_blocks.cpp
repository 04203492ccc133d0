/*
 * Writes the run report's blocks on stage ends, run parameters, map bounds, times and input
 * errors. The functions read the engine's state, lay out lines with `ReportRow` and end many
 * blocks with the capacity table. All lines share one buffer, so what a line leaves in the first
 * and last column carries over into the next plain line. Some functions also change the engine:
 * the placement start resets run statistics, and the input error recomputes the map extent.
 */
#include "report/blocks/run_blocks.h"

#include <utility>

#include "engine/engine_options.h"
#include "engine/labels/label_status.h"
#include "engine/labels/label_status_counts.h"
#include "engine/run/map_extent.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/run_statistics.h"
#include "report/blocks/raster_counts.h"
#include "report/blocks/report_row.h"
#include "report/capacity_report.h"

namespace pondra {
namespace {

// Entries 13 to 16, which the process steps fill with the feature and label totals of connection
// and of the start of placement, lie below this and survive the reset.
constexpr int c_firstPlacementStatistic = 17;

// The order matters for the frame: the time line puts stars in the first and last column, and the
// capacity block keeps them because it clears just the columns between.
void ReportStageEnd(Eng& eng, RunStage stage, ReportMoment moment) {
  ReportTimePerLabel(eng, stage);
  ReportCapacityUtilisation(eng, moment);
  ReportFeatureType(eng);
}

void ReportFinalCheck(Eng& eng, RunStage stage) {
  const bool isPlacement = stage == RunStage::Placement;
  const StageTime time = SumProcessTimes(eng, stage);
  // A stage fails the check when both hold: a process note is set and the summed times say that
  // something has not run. Either one alone still gives "ok".
  const bool ok = !(IsProcessNoteSet(eng) && time.notRun);

  ReportLine_Stars();
  ReportRow row = ReportRow::Plain(eng, isPlacement ? "finalcheck pl" : "finalcheck st");
  row.Int(20, 29, time.ticks).Text(32, ok ? "ok" : "not ok");
  if (isPlacement) row.Bracketed(16, 16, eng.options().m_quality);
  // The cell counts are left out after "not ok", which reaches column 37, while the first bracket
  // of the counts stands in column 35.
  if (isPlacement && ok) {
    const RasterCellCounts cells = CountRasterCells(eng);
    row.Bracketed(36, 45, cells.features.positive).Bracketed(49, 58, cells.labels.positive);
  }
  row.DateAndTime().Flush();
  ReportLine_Stars();
}

// `lastColumn` cuts the note off. With 35, "store labels characters(ensureRestoreOrigText):" keeps
// 31 characters, from column 5 on, and ends in "(ensureR".
void ReportTextNote(Eng& eng, std::string_view note, int lastColumn) {
  ReportHeavyRule();
  ReportRow::Framed(eng).Text(5, lastColumn, note).Flush();
  ReportCapacityUtilisation(eng, ReportMoment::AfterStep);
}

}  // namespace

void ReportConnectionEnd(Eng& eng) { ReportStageEnd(eng, RunStage::Connection, ReportMoment::ConnectionEnd); }

void ReportPlacementStart(Eng& eng) {
  ReportRunParameters(eng);
  ReportMapBounds(eng);
  ReportCapacityUtilisation(eng, ReportMoment::PlacementStart);
  // Clears the entries that the placement steps will fill, so that values of an earlier placement
  // do not stay behind.
  ResetRunStatistics(eng, c_firstPlacementStatistic, c_lastStepStatistic, 0);
}

void ReportPlacementEnd(Eng& eng) { ReportStageEnd(eng, RunStage::Placement, ReportMoment::PlacementEnd); }

void ReportFinalCheckSt(Eng& eng) { ReportFinalCheck(eng, RunStage::Connection); }

void ReportFinalCheckPl(Eng& eng) { ReportFinalCheck(eng, RunStage::Placement); }

void ReportRunParameters(Eng& eng) {
  ReportRow heading = ReportRow::Plain(eng, "pondra run parameters - run:");
  heading.Int(31, 40, 0).Text(41, "-[0]").Text(46, "[1:").Int(49, 58, 0).Char(59, ':').Int(60, 69, 0).Char(70, ']');
  heading.DateAndTime().Flush();

  ReportLine_Stars();
  ReportRow types = ReportRow::Plain(eng, "map types -");
  types.Text(14, "pcl:").Digit(19, eng.runState().m_anyKind6Feature);
  types.Text(21, "cai:").Digit(26, eng.runState().m_rastScoreSwitch).Flush();

  ReportLine_Stars();
  ReportRow::Plain(eng, "loglabel:").Int(12, 21, 0).Text(24, 63, c_reportLabelText, Brackets::On).Flush();

  ReportLine_Stars();
  // The second value is the column of "off", one blank after the title. A title of 32 characters
  // fills columns 2 to 33, so "off" starts in 35. A changed title needs a new column.
  for (const auto& [title, column] : {std::pair{"purge duplicate features points:", 35},
                                      {"purge features points outside bounds:", 40},
                                      {"purge duplicate features and labels:", 39},
                                      {"split features to create nodes:", 34},
                                      {"purge leading/trailing spaces:", 33}}) {
    ReportRow::Plain(eng, title).Text(column, "off").Flush();
  }
  ReportRow::Plain(eng, "purge leading/trailing separators:").Flush();

  ReportLine_Stars();
  ReportRow::Plain(eng, "quality level:").Digit(17, eng.options().m_quality).Text(19, "scaling factor:").Flush();
}

void ReportMapBounds(Eng& eng) {
  const MapExtent& extent = eng.mapExtent();
  // West and east go with the width, south and north with the height. The diagonal is the same on
  // all four lines.
  const auto side = [&](std::string_view title, double bound, double size) {
    ReportRow::Plain(eng, title).Real(18, 32, bound).Real(34, 48, size).Real(50, 64, extent.diagonal).Flush();
  };
  ReportLine_Stars();
  side("map bounds - w:", extent.xmin, extent.width);
  side("             s:", extent.ymin, extent.height);
  side("             e:", extent.xmax, extent.width);
  side("             n:", extent.ymax, extent.height);
}

void ReportFeatureType(Eng& eng) {
  // A kind without features is skipped, whatever its label count says.
  for (const PlacementKind kind : c_reportedKinds) {
    const int32_t features = eng.featureStore().m_numFtrsOfKind[kind];
    if (features < 1) continue;
    const int32_t labels = eng.labelStore().m_numLabsOfKind[kind];
    const int32_t inactiveFeatures = eng.featureStore().m_numFtrsInactiveOfKind[kind];
    const int32_t inactiveLabels = eng.labelStatusCounts().m_numLabsInactiveByKind[kind];

    ReportLine_Stars();
    // One row serves all three lines: the title and the kind stay in the buffer, and just the two
    // number fields are rewritten. With 12 features, 3 of them inactive, the lines show 12, 3 and
    // 9. The last column is blanked here because `Plain` would keep a star left by a framed line.
    ReportRow row =
        ReportRow::Plain(eng, "feature type:").Char(c_reportWidth, ' ').Digit(16, static_cast<int32_t>(kind));
    row.Int(18, 27, features).Int(29, 38, labels).Flush();
    row.Int(18, 27, inactiveFeatures).Int(29, 38, inactiveLabels).Flush();
    row.Int(18, 27, features - inactiveFeatures).Int(29, 38, labels - inactiveLabels).Flush();
  }
}

void ReportTimePerLabel(Eng& eng, RunStage stage) {
  // The clock time of the whole run, unlike the ticks at the end of the line, which are summed for
  // the given stage.
  const auto seconds = static_cast<int32_t>(eng.runState().m_runEndTime - eng.runState().m_runStartTime);
  // The text starts in column 2 and so covers the process number and the star in column 4 that
  // `Framed` has put there.
  ReportRow row = ReportRow::Framed(eng).Text(2, "actual time:");
  // 3725 seconds give 01:02:05.
  row.ZeroFilled(15, 16, seconds / 3600).Char(17, ':').ZeroFilled(18, 19, seconds / 60 % 60);
  row.Char(20, ':').ZeroFilled(21, 22, seconds % 60);
  // Without active labels the average is left out, which also avoids a division by zero.
  if (const int32_t active = ActiveLabelCount(eng); active >= 1) {
    row.Text(28, "average:").Real(37, 43, static_cast<double>(seconds) / active, 3).Text(45, "seconds per label");
  }
  row.Value(SumProcessTimes(eng, stage).ticks).Flush();
}

void ReportInputError(Eng& eng, int iftr, int32_t error) {
  // Must come before the points are written, since `Location` gives them in percent of this
  // extent. The new extent stays in force after the report.
  ComputeMapExtent(eng);
  ReportLine_Stars();
  ReportRow::Plain(eng, "input error in feature:").Int(26, 35, iftr).Code("ei", error).Flush();
  for (int vertex = 1; vertex <= FeaturePointCount(eng, iftr); ++vertex) {
    const Point2D point = FeatureVertex(eng, iftr, vertex);
    ReportRow::Plain(eng, "point:").Int(8, 17, vertex).Point(19, point).Location(point).Flush();
  }
}

void ReportErrorCheck(Eng& eng, int iftr, int32_t error) {
  ReportLine_Stars();
  // The blanks in the text are slots for the three values below: the process in columns 16 and 17,
  // the error flag in 19 and the note flag in 21. Process 7 with just a note set reads
  // "errorcheck[ 7:0:1]:".
  ReportRow row = ReportRow::Plain(eng).Int(2, 3, ReportedProcess(eng)).Text(5, "errorcheck[  : : ]:");
  row.Int(16, 17, ReportedProcess(eng)).Digit(19, IsEngineErrorSet(eng)).Digit(21, IsProcessNoteSet(eng));
  if (error == 0) {
    row.Text(25, "ok");
  } else {
    row.Text(25, "not ok in feature:").Int(44, 53, iftr).Code("ef", error);
  }
  row.Flush();
}

void ReportSeparationModule(Eng& eng, SeparationNote note, int32_t module) {
  // `module` is not used for the start note. For the other note its last digit is shown.
  if (note == SeparationNote::Start) return ReportTextNote(eng, "set labels characters separate:", 35);
  ReportLine_Stars();
  ReportRow::Framed(eng, "separation module:").Digit(24, module).Flush();
  ReportCapacityUtilisation(eng, ReportMoment::AfterStep);
}

void ReportStoreLabelCharacters(Eng& eng) {
  ReportTextNote(eng, "store labels characters(ensureRestoreOrigText):", 35);
}

void ReportCopyLabelCharacters(Eng& eng) { ReportTextNote(eng, "copy labels characters(ensureRestoreOrigText):", 34); }

// The weight and the ticks are printed as the caller has measured them; nothing is computed or
// stored here.
void ReportFeatureMaxRasterWeight(Eng& eng, int32_t weight, int32_t ticks) {
  ReportLine_Stars();
  ReportRow::Framed(eng, "get features maximum rasterisation weight:").Int(54, 63, weight).Value(ticks).Flush();
}

void ReportLabelMaxRasterWeight(Eng& eng, int32_t weight, int32_t ticks) {
  ReportLine_Stars();
  ReportRow::Framed(eng, "get labels maximum rasterisation weight:").Int(52, 61, weight).Value(ticks).Flush();
}

}  // namespace pondra
