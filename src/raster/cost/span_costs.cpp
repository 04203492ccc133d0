#include "raster/cost/span_costs.h"

#include <algorithm>
#include <utility>

#include "engine/labels/label_pairs.h"
#include "engine/run/run_state.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/area_costs.h"
#include "raster/cost/cell_sums.h"
#include "raster/cost/outside_band_cells.h"
#include "raster/cost/overlap_count.h"
#include "raster/cost/score_state.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster_state.h"

namespace pondra {

ScoreState::ScoreState() = default;
ScoreState::ScoreState(const ScoreState&) = default;
ScoreState::ScoreState(ScoreState&&) = default;
ScoreState& ScoreState::operator=(const ScoreState&) = default;
ScoreState& ScoreState::operator=(ScoreState&&) = default;
ScoreState::~ScoreState() = default;

namespace {

/// A shape of up to this many columns is summed exactly, also outside the window.
constexpr int64_t c_maxOutsideBands = 4096;

/// The sums of a quadrilateral of fewer columns are not looked for among those scored before.
constexpr int64_t c_leastColumnsToLookUp = 32;

/// Cells outside those written are all 0, and the counts kept by column read a tall footprint at one step a column.
void CountCells(Eng& eng, const CellRect& cells, bool plain, bool wholly) {
  ScoreState& state = eng.scoreState();
  LabelRaster& labels = eng.labelRaster();
  const CellRect written = cells.ClippedTo(labels.written);
  const int32_t covered = plain ? Raster_CountNonZero(labels.m_labelRaster, wholly ? cells : written)
                                : SaturateScore(labels.nonZeroCounts.SumUpTo(labels.m_labelRaster, written, INT64_MAX));
  state.m_numCoveredCells = SaturatingAdd(state.m_numCoveredCells, covered);
  state.m_numFreeCells = SaturatingAdd(state.m_numFreeCells, CellCount(cells) - covered);
}

BitKey OutsideBandKey(const Quad& quad, const RasterWindow& window) {
  const RasterAxis columns = window.Columns();
  const RasterAxis rows = window.Rows();
  BitKey key;
  for (int corner = 0; corner < Quad::c_numCorners; ++corner) key.Add(quad[corner].x).Add(quad[corner].y);
  key.Add(columns.cellSize).Add(columns.scale).Add(columns.offset).Add(columns.cellZero);
  key.Add(rows.scale).Add(rows.offset).Add(columns.cells.first).Add(columns.cells.last);
  return key;
}

}  // namespace

SpanCosts::SpanCosts(Eng& eng, int ilab, const ScanRule& rule, const PositionCost& start)
    : m_eng(eng),
      m_window(eng.rasterWindow()),
      m_plain(IsPlainRun(eng)),
      m_rule(rule),
      m_overlapWeight(eng.scoreState().g_overlapWeight),
      m_outsideWeight(PairedLabel(eng, ilab) != 0 ? 0 : OutsideWeightSwitch(eng)),
      m_featureSum(start.featureSum),
      m_labelSum(start.labelSum) {}

bool SpanCosts::ScoreBoxSpan(const CellRect& cells) { return ScoreSpan(cells, WhereCellsGo()); }

SpanCosts::CellsGoTo SpanCosts::WhereCellsGo() const {
  if (m_eng.localAreaGrid().g_areaGenMode != c_areaSearchOff) return CellsGoTo::AreaScore;
  if (m_rule.mode == ScoreMode::Full && IsOverlapCounting(m_eng)) return CellsGoTo::CellCounts;
  return CellsGoTo::RasterCosts;
}

bool SpanCosts::ScoreSpan(const CellRect& cells, CellsGoTo goTo) {
  if (cells.Empty()) return false;
  switch (goTo) {
    case CellsGoTo::AreaScore:
      AddAreaGridCost(m_eng, cells);
      return false;
    case CellsGoTo::CellCounts:
      CountCells(m_eng, cells.ClippedTo(m_window.bounds), m_plain, ReadsPlainly(cells));
      return false;
    case CellsGoTo::RasterCosts:
      break;
  }
  const CellRect inside = cells.ClippedTo(m_window.bounds);
  return inside == cells ? RectCostInWindow(cells) : RectCostClipped(cells);
}

void SpanCosts::ScoreQuadOnRaster(const Quad& quad) {
  const std::optional<QuadColumns> shape = QuadColumns::SetupQuadEdges(quad);
  if (!shape) return;
  const CellRange columns = ColumnsOf(m_window, *shape);
  if (ScansPlainly(columns)) return ScanColumns(*shape);
  // Each section lies within the shape's range in y, and so do its rows.
  const Interval y = shape->YRange();
  const bool meetsWindow = !columns.ClippedTo(m_window.bounds.Columns()).Empty() &&
                           !m_window.Rows().CellsOf(y.low, y.high).ClippedTo(m_window.bounds.Rows()).Empty();
  if (!meetsWindow && OutsideCellsAddNothing(WhereCellsGo())) return;
  // A narrow quadrilateral is scanned sooner than it is looked up.
  const bool wide = int64_t{columns.last} - columns.first + 1 >= c_leastColumnsToLookUp;
  const std::optional<KnownQuadSums::Context> context = !wide ? std::nullopt : KnownSumsContext();
  if (context) {
    KnownQuadSums& kept = m_eng.scoreState().knownQuadSums;
    kept.FitTo(*context);
    if (AddKnownSums(*shape, columns, kept.Find(*shape, columns))) return;
  }
  const PositionCost before = Cost();
  if (MayPriceOutsideAtOnce()) {
    ScanWithOutsideAtOnce(quad, *shape);
  } else {
    ScanColumns(*shape);
  }
  if (context) KeepSums(*context, *shape, before);
}

std::optional<KnownQuadSums::Context> SpanCosts::KnownSumsContext() const {
  const auto inScoreRange = [](int32_t sum) { return sum >= 0 && sum <= c_maxScore; };
  if (WhereCellsGo() != CellsGoTo::RasterCosts || m_outsideWeight < 0 || m_overlapWeight < 0 ||
      !inScoreRange(m_featureSum) || !inScoreRange(m_labelSum)) {
    return std::nullopt;
  }
  const RasterGrid& features = m_eng.featureRaster().m_featureRaster;
  const LabelRaster& labels = m_eng.labelRaster();
  const RasterGrid& labelCells = labels.m_labelRaster;
  return KnownQuadSums::Context{
      .featureRaster = &features,
      .featureStamp = features.LastStamp(),
      .featureCells = CellRect::Of({1, features.Columns()}, {1, features.Rows()}),
      .featureShift = features.LevelShift(),
      .labelRaster = &labelCells,
      .labelStamp = labelCells.LastStamp(),
      .labelCells = CellRect::Of({1, labelCells.Columns()}, {1, labelCells.Rows()}),
      .labelShift = labelCells.LevelShift(),
      .labelsWritten = labels.written,
      .window = m_window.bounds,
      .columns = m_window.Columns(),
      .rows = m_window.Rows(),
      .outsideWeight = m_outsideWeight,
  };
}

bool SpanCosts::AddKnownSums(const QuadColumns& shape, CellRange columns, QuadSums* known) {
  if (known == nullptr) return false;
  if (!known->runs) {
    const bool sumsFeatures = m_rule.SumsFeatures();
    const bool sumsLabels = m_rule.SumsLabels();
    if ((!sumsFeatures || known->featureSum) && (!sumsLabels || known->labelSum)) {
      const int32_t featureSum = m_featureSum;
      const int32_t labelSum = m_labelSum;
      // Each cell adds at least 0, and a full sum takes no more: added at once, the sums of all cells saturate as
      // they would cell by cell. The tests of the cut-off only grow with the sums, so a scan that ends below it here
      // has never passed it on the way.
      if (sumsFeatures) m_featureSum = SaturatingAdd(m_featureSum, *known->featureSum);
      if (sumsLabels) m_labelSum = SaturatingAdd(m_labelSum, *known->labelSum);
      if (!IsCutoffPassed()) return true;
      m_featureSum = featureSum;
      m_labelSum = labelSum;
    }
    // A search that moves a text by far less than a cell meets the same quadrilateral under cut-offs again and
    // again, and a scan would stop part way each time.
    known->runs = RunsOf(shape, columns);
  }
  AddRuns(*known->runs);
  return true;
}

void SpanCosts::AddRuns(const ColumnRuns& runs) {
  const int32_t featureSum = m_featureSum;
  const int32_t labelSum = m_labelSum;
  const auto reach = [&](int32_t featureRun, int32_t labelRun) {
    if (m_rule.SumsFeatures()) m_featureSum = SaturatingAdd(featureSum, featureRun);
    if (m_rule.SumsLabels()) m_labelSum = SaturatingAdd(labelSum, labelRun);
  };
  // The border weight is tested where it is added only for a scan that sums the features and is not weighing a
  // conflict.
  const bool testsBorder = m_rule.SumsFeatures() && m_rule.mode != ScoreMode::Conflict;
  const std::vector<ColumnRuns::Test>& tests = testsBorder ? runs.everyTest : runs.windowTests;
  // The sums only grow from test to test, and so do the tests of the cut-off: the scan stops at the first test that
  // passes it.
  const auto stop = std::partition_point(tests.begin(), tests.end(), [&](const ColumnRuns::Test& test) {
    reach(test.featureRun, test.labelRun);
    return !IsCutoffPassed();
  });
  if (stop == tests.end()) return reach(runs.featureSum, runs.labelSum);
  reach(stop->featureRun, stop->labelRun);
  if (stop->prunes) MarkPruned();
}

ColumnRuns SpanCosts::RunsOf(const QuadColumns& shape, CellRange columns) const {
  ColumnRuns runs;
  int64_t featureRun = 0;
  int64_t labelRun = 0;
  const auto test = [&](bool prunes, bool inWindow) {
    const ColumnRuns::Test test{SaturateScore(featureRun), SaturateScore(labelRun), prunes};
    runs.everyTest.push_back(test);
    if (inWindow) runs.windowTests.push_back(test);
  };
  // As `ScoreSpan` takes each column: the border weight of the cells outside the window, a test, then the cells
  // inside it and a test. A column without cells adds nothing and is not tested. A test that passes the cut-off
  // after border weight always leaves cells out; one after the cells of the last column leaves none.
  for (int32_t column = columns.first; column <= columns.last; ++column) {
    const CellRect cells = CellRect::Of({column, column}, RowsOf(m_window, shape, column));
    if (cells.Empty()) continue;
    const bool last = column == columns.last;
    const CellRect inside = cells.ClippedTo(m_window.bounds);
    if (inside != cells) {
      if (!cells.Meets(m_window.bounds)) {
        featureRun += SaturatingMul(m_outsideWeight, CellCount(cells));
        test(!last, false);
        continue;
      }
      for (const CellRect& strip : StripsOutside(cells, m_window.bounds)) {
        featureRun += SaturatingMul(m_outsideWeight, CellCount(strip));
      }
      test(true, false);
    }
    featureRun += FeatureSumOver(inside);
    labelRun += LabelSumOver(inside);
    test(!last, true);
  }
  runs.featureSum = SaturateScore(featureRun);
  runs.labelSum = SaturateScore(labelRun);
  return runs;
}

void SpanCosts::KeepSums(const KnownQuadSums::Context& context, const QuadColumns& shape, const PositionCost& before) {
  QuadSums sums;
  // A pruned scan left cells out, and a full sum no longer tells what the cells held: without them the quadrilateral is
  // kept for the runs of its columns.
  if (!m_pruned) {
    if (m_rule.SumsFeatures() && m_featureSum < c_maxScore) sums.featureSum = m_featureSum - before.featureSum;
    if (m_rule.SumsLabels() && m_labelSum < c_maxScore) sums.labelSum = m_labelSum - before.labelSum;
  }
  // Kept only for the rasters and the window that the scan read.
  if (KnownSumsContext() != context) return;
  m_eng.scoreState().knownQuadSums.Keep(shape, ColumnsOf(m_window, shape), sums);
}

bool SpanCosts::MayPriceOutsideAtOnce() const {
  return m_rule.mode == ScoreMode::Full && WhereCellsGo() == CellsGoTo::RasterCosts && m_outsideWeight > 0 &&
         m_featureSum >= 0 && m_labelSum >= 0;
}

void SpanCosts::ScanWithOutsideAtOnce(const Quad& quad, const QuadColumns& shape) {
  const CellRange columns = ColumnsOf(m_window, shape);
  if (columns.Empty()) return;
  const CellRange window = m_window.bounds.Columns();
  if (columns.first >= window.first && columns.last <= window.last) return ScanColumns(shape);
  AddOutsideBandCost(quad, shape, columns);

  const CellRange inside = columns.ClippedTo(window);
  for (int32_t column = inside.first; !inside.Empty();) {
    ScoreSpan(CellRect::Of({column, column}, RowsOf(m_window, shape, column)), CellsGoTo::RasterCosts);
    if (column == inside.last) return;
    const int64_t next = NextColumnThatCounts(columns, column + 1, CellsGoTo::RasterCosts);
    if (next > inside.last) return;
    column = static_cast<int32_t>(next);
  }
}

void SpanCosts::AddOutsideBandCost(const Quad& quad, const QuadColumns& shape, CellRange columns) {
  // A full feature sum gains nothing from the border weight, and the cells need not be counted. The characters of a
  // label far larger than the map each have thousands of columns out there.
  if (m_featureSum >= c_maxScore) return AddFeatureCost(0);
  OutsideBandCells& kept = *m_eng.scoreState().outsideBandCells;
  const Shortcuts shortcuts = RunShortcuts(m_eng);
  BitKey key = OutsideBandKey(quad, m_window);
  const int64_t* const found = kept.Find(key, shortcuts);
  const int64_t outside = found ? *found : OutsideBandCellCount(shape, columns);
  if (!found) kept.Keep(std::move(key), outside, shortcuts);
  // Each band would add its saturated cost; with a weight of at least 1 their saturated sum is that of all the cells.
  AddFeatureCost(SaturateScore(std::min<int64_t>(outside, c_maxScore) * m_outsideWeight));
}

int64_t SpanCosts::OutsideBandCellCount(const QuadColumns& shape, CellRange columns) const {
  const CellRange window = m_window.bounds.Columns();
  int64_t cells = 0;
  const auto addBands = [&](int32_t first, int32_t end) {
    while (first <= end) {
      const int32_t last = EndOfOutsideBand(columns, first);
      cells += CellCount(CellRect::Of({first, last}, RowsOf(m_window, shape, first + (last - first) / 2)));
      if (last >= end) return;
      first = last + 1;
    }
  };
  addBands(columns.first, std::min(columns.last, window.first - 1));
  addBands(std::max(columns.first, window.last + 1), columns.last);
  return cells;
}

bool SpanCosts::ScanMayContinue() const {
  if (m_rule.mode != ScoreMode::FullWithCutoff) return !IsCutoffPassed();
  const int32_t total = Total();
  return SaturatingAdd(total, GeomBoundForCutoff(m_rule.startScore, total, m_rule.variant)) <= m_rule.cutoff;
}

bool SpanCosts::IsCutoffPassed() const {
  switch (m_rule.mode) {
    case ScoreMode::Full:
      return false;
    case ScoreMode::FullWithCutoff:
    case ScoreMode::Rasters:
      return SaturatingAdd(m_rule.startScore, Total()) > m_rule.cutoff;
    case ScoreMode::Features:
    case ScoreMode::FeaturesUncached:
      return m_featureSum > m_rule.cutoff;
    case ScoreMode::Labels:
      return m_labelSum > m_rule.cutoff;
    case ScoreMode::Conflict:
      break;
  }
  return std::min(m_featureSum, m_labelSum) > m_rule.cutoff;
}

int64_t SpanCosts::NextColumnThatCounts(CellRange columns, int32_t next, CellsGoTo goTo) const {
  if (goTo == CellsGoTo::AreaScore) return next;
  const int64_t none = int64_t{columns.last} + 1;
  CellRange reach = m_window.bounds.Columns();
  if (goTo != CellsGoTo::CellCounts) {
    const bool featuresFull = !m_rule.SumsFeatures() || m_featureSum >= c_maxScore;
    if (!featuresFull) {
      // Cells outside the window add their border weight.
      if (m_outsideWeight != 0) return next;
    } else if (!m_rule.SumsLabels() || m_labelSum >= c_maxScore) {
      return none;
    } else if (m_outsideWeight >= 0) {
      // Only the label sum can change, since a full feature sum takes no border weight below 0 either: the columns
      // that count are those that labels were written to, which lie in the window. A shape that spans millions of
      // columns takes no others.
      reach = m_eng.labelRaster().written.Columns();
    }
  }
  // Cells outside the window are never counted, and add nothing more to a full feature sum or at no weight.
  if (next > reach.last || reach.first > columns.last) return none;
  return std::max(next, reach.first);
}

bool SpanCosts::AreaSumIsFull() const { return AreaCellsBeyondWindowAddNothing(m_eng); }

bool SpanCosts::MissesAreaWindow(CellRange columns, std::optional<CellRange> rows) const {
  return rows && !CellRect::Of(columns, *rows).Meets(m_eng.localAreaGrid().window);
}

std::optional<int32_t> SpanCosts::NextAreaColumnInWindow(CellRange columns, int32_t next) const {
  // Bands beyond the window are those of the local grid only while it is the raster window; they then end at its
  // edge, so that a scan from its first column takes the columns in it as it would have.
  const CellRange window = m_window.bounds.Columns();
  if (window != m_eng.localAreaGrid().window.Columns() || next >= window.first) return next;
  if (window.first > columns.last) return std::nullopt;
  return window.first;
}

bool SpanCosts::RectCostInWindow(const CellRect& cells) {
  if (ReadsPlainly(cells)) {
    if (m_rule.SumsFeatures()) AddFeatureCost(FeatureSumOver(cells));
    if (m_rule.SumsLabels()) m_labelSum = SaturatingAdd(m_labelSum, LabelSumOver(cells));
    return IsCutoffPassed();
  }
  if (cells != m_lastRect.cells) m_lastRect = {cells, std::nullopt, std::nullopt};
  // A sum that has reached the most a score holds gains nothing from more cells, which weigh at least 0.
  if (m_rule.SumsFeatures() && m_featureSum < c_maxScore) {
    if (!m_lastRect.featureSum) m_lastRect.featureSum = FeatureSumOver(cells);
    AddFeatureCost(*m_lastRect.featureSum);
  }
  if (m_rule.SumsLabels() && m_labelSum < c_maxScore) {
    if (!m_lastRect.labelSum) m_lastRect.labelSum = LabelSumOver(cells);
    m_labelSum = SaturatingAdd(m_labelSum, *m_lastRect.labelSum);
  }
  return IsCutoffPassed();
}

int32_t SpanCosts::FeatureSumOver(const CellRect& cells) const {
  FeatureRaster& state = m_eng.featureRaster();
  if (ReadsPlainly(cells))
    return WeightOfStoredSum(state.m_featureRaster, Raster_SumRect(state.m_featureRaster, cells));
  if (m_plain) return RasterRectSum(state.m_featureRaster, cells);
  return WeightOfStoredSum(state.m_featureRaster, state.rectSums.SumUpTo(state.m_featureRaster, cells, c_maxScore));
}

int32_t SpanCosts::LabelSumOver(const CellRect& cells) const {
  LabelRaster& state = m_eng.labelRaster();
  if (ReadsPlainly(cells)) return WeightOfStoredSum(state.m_labelRaster, Raster_SumRect(state.m_labelRaster, cells));
  const CellRect written = cells.ClippedTo(state.written);
  if (m_plain) return RasterRectSum(state.m_labelRaster, written);
  return WeightOfStoredSum(state.m_labelRaster, state.rectSums.SumUpTo(state.m_labelRaster, written, c_maxScore));
}

bool SpanCosts::RectCostClipped(const CellRect& cells) {
  const bool sumsFeatures = m_rule.SumsFeatures();
  if (!cells.Meets(m_window.bounds)) {
    // Wholly outside, as every band of a shape far off the map is: only the border weight of its cells counts.
    if (sumsFeatures) AddFeatureCost(SaturatingMul(m_outsideWeight, CellCount(cells)));
    return sumsFeatures && m_rule.mode != ScoreMode::Conflict && IsCutoffPassed();
  }
  if (sumsFeatures) {
    for (const CellRect& strip : StripsOutside(cells, m_window.bounds)) {
      AddFeatureCost(SaturatingMul(m_outsideWeight, CellCount(strip)));
    }
  }

  const bool passed = m_rule.SumsFeatures() && m_rule.mode != ScoreMode::Conflict && IsCutoffPassed();
  const CellRect inside = cells.ClippedTo(m_window.bounds);
  if (inside.Empty()) return passed;
  if (!passed) return RectCostInWindow(inside);
  MarkPruned();
  return true;
}

int32_t SpanCosts::EndOfOutsideBand(CellRange columns, int32_t first) const {
  const int64_t furtherColumns = (int64_t{columns.last} - columns.first) / c_maxOutsideBands;
  const int32_t limit = first < m_window.bounds.firstColumn ? m_window.bounds.firstColumn - 1 : columns.last;
  return static_cast<int32_t>(std::min<int64_t>({first + furtherColumns, limit, columns.last}));
}

}  // namespace pondra
