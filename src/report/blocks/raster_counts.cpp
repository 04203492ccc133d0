/*
 * Counts the zero, positive and negative cells of the feature and label rasters within the raster
 * window and reports one row for each raster asked for. A RasterLine tells ReportCells which
 * title, error codes and statistics belong to a raster. The requested check decides which signs
 * are errors: negative cells while in use, any cell other than zero when emptied.
 */
#include "report/blocks/raster_counts.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/run/run_state.h"
#include "engine/store/run_statistics.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster_state.h"
#include "raster/raster_window.h"
#include "report/blocks/report_row.h"

namespace pondra {
namespace {

CellSigns CountSigns(const RasterGrid& grid, const CellRect& window) {
  CellSigns signs;
  // The far ends are clipped to the grid, the near ones are not: the window must begin inside it.
  for (int32_t row = window.firstRow; row <= std::min(window.lastRow, grid.Rows()); ++row) {
    for (int32_t column = window.firstColumn; column <= std::min(window.lastColumn, grid.Columns()); ++column) {
      const int32_t weight = RasterCellWeightAt(grid, column, row);
      // The conditional yields the counter itself, so one increment serves all three.
      ++(weight == 0 ? signs.zero : weight > 0 ? signs.positive : signs.negative);
    }
  }
  return signs;
}

/// How one of the two rasters is reported.
struct RasterLine {
  std::string_view title;
  int32_t firstCode;      ///< For a negative cell in use. The next two: a positive and a negative one when emptied.
  int inUseStatistic;     ///< The most negative cells.
  int emptiedStatistic;   ///< The most positive cells; the next one, the most negative ones.
  int positiveStatistic;  ///< Two more for each process number.
};

// The two lines share one number range without colliding: codes 1 to 3 and 4 to 6, and for process
// 3 the positive cells go to entries 53 and 54.
constexpr RasterLine c_featureLine{"number of f-pixels:", 1, 85, 87, 47};
constexpr RasterLine c_labelLine{"number of l-pixels:", 4, 86, 89, 48};

// Keeps the worst count of the run, since a later, smaller one leaves the entry alone.
void KeepLargest(Eng& eng, int entry, int32_t count) {
  eng.runStatistics()[entry] = std::max(eng.runStatistics()[entry], count);
}

void ReportCells(Eng& eng, const RasterLine& line, const CellSigns& cells, const RasterCountRequest& request) {
  ReportRow row = ReportRow::Framed(eng, line.title);
  row.Int(25, 34, cells.zero).Int(36, 45, cells.positive).Int(47, 56, cells.negative);
  if (request.check == RasterCheck::InUse) {
    if (cells.negative > 0) row.Code("er", line.firstCode);
    KeepLargest(eng, line.inUseStatistic, cells.negative);
  } else {
    if (cells.positive > 0) row.Code("er", line.firstCode + 1);
    if (cells.negative > 0) row.Code("er", line.firstCode + 2);
    KeepLargest(eng, line.emptiedStatistic, cells.positive);
    KeepLargest(eng, line.emptiedStatistic + 1, cells.negative);
  }
  row.Flush();

  const ProcessNumber process = CurrentProcess(eng);
  if (request.store && process >= ProcessNumber::LabelDimensions && process <= ProcessNumber::FinalPositions) {
    // Assigned, not maximised: the latest count of a process replaces the earlier one.
    eng.runStatistics()[line.positiveStatistic + 2 * ReportedProcess(eng)] = cells.positive;
  }
}

}  // namespace

RasterCellCounts CountRasterCells(const Eng& eng) {
  const CellRect& window = eng.rasterWindow().bounds;
  return {CountSigns(eng.featureRaster().m_featureRaster, window), CountSigns(eng.labelRaster().m_labelRaster, window)};
}

void ReportRasterPixelCounts(Eng& eng, const RasterCountRequest& request) {
  const RasterCellCounts counts = CountRasterCells(eng);
  ReportLine_Stars();
  if (request.features) ReportCells(eng, c_featureLine, counts.features, request);
  if (request.labels) ReportCells(eng, c_labelLine, counts.labels, request);
}

}  // namespace pondra
