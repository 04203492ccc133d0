#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "raster/cost/known_quad_sums.h"
#include "raster/cost/position_cost.h"
#include "raster/labels/column_shapes.h"

namespace pondra {

/// A plain footprint that covers anything is worse than any that covers nothing and is not badly placed.
inline constexpr int32_t c_leastCostOfCovering = 1000;

/// What a position's geometric score adds to the raster cost of its footprint.
constexpr int32_t GeomBoundForCutoff(int32_t geomScore, int32_t rasterCost, int variant) {
  return variant == c_plainFootprint && rasterCost > 0 ? std::max(geomScore, c_leastCostOfCovering) : geomScore;
}

/// What a scan sums and when it gives up.
struct ScanRule {
  ScoreMode mode = ScoreMode::Full;
  int32_t cutoff = c_noCutoff;
  int32_t startScore = 0;  ///< The geometric score that counts towards the cut-off.
  int variant = c_plainFootprint;

  bool SumsFeatures() const { return mode != ScoreMode::Labels; }
  bool SumsLabels() const { return mode != ScoreMode::Features && mode != ScoreMode::FeaturesUncached; }
};

/// The running sums of one footprint over the two rasters. While `g_areaGenMode` is set the cells go to the area's
/// score instead, and while cells are being counted to those counts.
class SpanCosts {
 public:
  /// The sums start at those of `start`. A cell outside the window costs the border weight, except for a paired label.
  SpanCosts(Eng& eng, int ilab, const ScanRule& rule, const PositionCost& start = {});

  const ScanRule& rule() const { return m_rule; }

  /// The sums so far, and their total without the geometric score.
  PositionCost Cost() const { return {m_unusable ? c_unusableScore : Total(), m_featureSum, m_labelSum, m_pruned}; }

  /// Adds a rectangle, which may be empty or leave the window. True when that passed the cut-off.
  bool ScoreBoxSpan(const CellRect& cells);

  /// Adds an upright box; nothing for a flat one.
  void ScoreBoxIfSegmentMeets(Point2D lowerLeft, Point2D upperRight) {
    ScoreBoxSpan(SegmentBoxTest(m_window, lowerLeft, upperRight));
  }

  /// Adds a counter-clockwise rectangle at any angle; nothing when its base has no length.
  void ScoreQuadOnRaster(const Quad& quad);

  /// Adds a shape column by column, until the cut-off is passed. Where a shape of thousands of columns leaves the
  /// window, those outside are taken in bands, each as high as its middle column.
  void ScanColumns(const ColumnShape auto& shape) {
    const CellRange columns = ColumnsOf(m_window, shape);
    if (columns.Empty()) return;
    const CellsGoTo goTo = WhereCellsGo();
    if (ScansPlainly(columns)) return ScanEveryColumn(shape, columns, goTo);
    if (goTo == CellsGoTo::AreaScore) return ScanAreaColumns(shape, columns);
    const bool outsideAddsNothing = OutsideCellsAddNothing(goTo);
    for (int32_t first = columns.first;;) {
      const int32_t last = m_window.bounds.Columns().Contains(first) ? first : EndOfOutsideBand(columns, first);
      const CellRange rows = RowsOf(m_window, shape, first + (last - first) / 2);
      const bool passed = ScoreSpan(CellRect::Of({first, last}, rows), goTo);
      if (last == columns.last) return;
      if (passed) return MarkPruned();
      int64_t after = int64_t{last} + 1;
      if (outsideAddsNothing && first == last) after += ColumnsClearOfWindowRows(shape, rows, last);
      if (after > columns.last) return;
      const int64_t next = NextColumnThatCounts(columns, static_cast<int32_t>(after), goTo);
      if (next > columns.last) return;
      first = static_cast<int32_t>(next);
    }
  }

  /// Adds to the feature sum what does not come from the raster.
  void AddFeatureCost(int32_t cost) { m_featureSum = SaturatingAdd(m_featureSum, cost); }

  /// Whether the next piece of the footprint is still worth scoring.
  bool ScanMayContinue() const;

  /// Some of the footprint is left unscored.
  void MarkPruned() { m_pruned = true; }

  /// The layout lacks some of the label's characters.
  void MarkUnusable() { m_unusable = m_pruned = true; }

 private:
  /// What the cells of a footprint add to. It does not change during a scan, so a scan of thousands of columns asks
  /// once.
  enum class CellsGoTo : int8_t { RasterCosts = 1, AreaScore = 2, CellCounts = 3 };
  CellsGoTo WhereCellsGo() const;
  bool ScoreSpan(const CellRect& cells, CellsGoTo goTo);

  /// What the sums of a quadrilateral depend on besides its cells. None where the sums of one scored before may not
  /// stand in for a scan: that needs the cells to go to the raster costs, every cell to add at least 0 and the sums so
  /// far to lie in the range of a score, so that adding all the cells at once saturates as the scan would.
  std::optional<KnownQuadSums::Context> KnownSumsContext() const;
  /// Adds the sums of a quadrilateral scored before that covers the same cells, `shape` over `columns`, as a scan
  /// would: its whole sums when they stay below the cut-off, and else the sums up to the test at which the scan
  /// stops, from the runs of its columns, which are worked out the first time they are needed. True when a
  /// quadrilateral was known.
  bool AddKnownSums(const QuadColumns& shape, CellRange columns, QuadSums* known);
  /// Adds the sums up to the test at which a scan with these runs stops, and marks the sums pruned when the scan would
  /// have left cells out.
  void AddRuns(const ColumnRuns& runs);
  /// The runs of the columns of a quadrilateral of at most `KnownQuadSums::c_maxOneByOneColumns` columns, taken as
  /// the scan takes them.
  ColumnRuns RunsOf(const QuadColumns& shape, CellRange columns) const;
  /// Keeps what a scan that took all cells of the quadrilateral added, when no sum was full; a quadrilateral that the
  /// cut-off stopped is kept without sums.
  void KeepSums(const KnownQuadSums::Context& context, const QuadColumns& shape, const PositionCost& before);

  /// Whether the bands of a quadrilateral outside the window may be priced as one: when nothing stops the scan and
  /// every cell adds at least 0 to sums that saturate, the order of the cells does not change the sums.
  bool MayPriceOutsideAtOnce() const;
  /// Scores the columns inside the window one by one, after the cells of all bands outside.
  void ScanWithOutsideAtOnce(const Quad& quad, const QuadColumns& shape);
  /// Adds the border weight of the cells of all bands outside the window, `columns` being the shape's.
  void AddOutsideBandCost(const Quad& quad, const QuadColumns& shape, CellRange columns);
  /// The cells of the bands outside the window, as the scan of all columns would take them.
  int64_t OutsideBandCellCount(const QuadColumns& shape, CellRange columns) const;

  /// Whether a cell outside the window adds nothing and stops nothing: a full scan of the raster costs at no border
  /// weight.
  bool OutsideCellsAddNothing(CellsGoTo goTo) const {
    return m_rule.mode == ScoreMode::Full && goTo == CellsGoTo::RasterCosts && m_outsideWeight == 0;
  }

  /// How many columns after `column`, whose cells are `rows`, are sure to lie wholly above or wholly below the window
  /// as well, since the section of the shape moves by at most its slope from column to column up to its next bend. A
  /// leader that crosses a corner of the map on its way from far off has hundreds of such columns.
  int64_t ColumnsClearOfWindowRows(const ColumnShape auto& shape, CellRange rows, int32_t column) const {
    if constexpr (requires { shape.DriftFrom(0.0); }) {
      const CellRange window = m_window.bounds.Rows();
      if (rows.Empty()) return 0;
      double rowsApart = 0.0;
      if (rows.first > window.last) {
        rowsApart = static_cast<double>(rows.first) - window.last;
      } else if (rows.last < window.first) {
        rowsApart = static_cast<double>(window.first) - rows.last;
      } else {
        return 0;
      }
      const RasterAxis columnAxis = m_window.Columns();
      const double rowScale = std::abs(m_window.Rows().scale);
      const auto drift = shape.DriftFrom(shape.XRange().Clamp(columnAxis.CentreOf(column)));
      // Each end of a section rounds to its row by up to half a row, on this column and on the one compared; the
      // sections themselves and their scaling to rows are rounded too.
      const double rowMagnitude = std::abs(static_cast<double>(rows.first)) + std::abs(static_cast<double>(rows.last));
      const double rounding = 2.0 * drift.rounding * rowScale + 8.0 * c_unitRoundoff * (rowMagnitude + 1.0);
      const double margin = rowsApart - 2.0 - rounding;
      const double rowsPerColumn = drift.slope * std::abs(columnAxis.cellSize) * rowScale;
      const double columnsBeforeBend = std::floor(drift.reach / std::abs(columnAxis.cellSize)) - 1.0;
      if (!(margin > 0.0) || !(columnsBeforeBend >= 1.0) || !(rowsPerColumn < c_mostClearColumns)) return 0;
      const double clear = rowsPerColumn > 0.0 ? std::floor(margin / rowsPerColumn) : c_mostClearColumns;
      return static_cast<int64_t>(std::min({clear, columnsBeforeBend, c_mostClearColumns}));
    }
    return 0;
  }
  /// More columns than a raster has.
  static constexpr double c_mostClearColumns = 4294967296.0;
  /// The rounding error of one operation, relative to its result.
  static constexpr double c_unitRoundoff = std::numeric_limits<double>::epsilon() / 2.0;

  int32_t Total() const { return SaturatingAdd(m_featureSum, SaturatingMul(m_overlapWeight, m_labelSum)); }
  bool IsCutoffPassed() const;
  /// The first column of the shape from `next` on whose cells can still change the sums or the counts; one beyond the
  /// shape's last when no column can. Once the sums that the scan reads are full, no column can; a column outside the
  /// window only costs the border weight, which a full feature sum no longer feels. A leader that runs far off the map
  /// thus takes no bands of columns out there that would give nothing. Once only the label sum can grow, only the
  /// columns that labels were written to can change it.
  int64_t NextColumnThatCounts(CellRange columns, int32_t next, CellsGoTo goTo) const;
  /// `ScanColumns` while the cells go to the area's score. Once its sum is full, cells beyond the local window add
  /// nothing: neither a shape that lies wholly out there, which hundreds of characters of a label far larger than the
  /// map each do, nor its bands of columns before the window. Whether the shape lies out there is asked only then.
  void ScanAreaColumns(const ColumnShape auto& shape, CellRange columns) {
    std::optional<bool> beyondArea;
    const auto nextColumn = [&](int32_t next) -> std::optional<int32_t> {
      if (!AreaSumIsFull()) return next;
      if (!beyondArea) beyondArea = LiesBeyondAreaWindow(shape, columns);
      if (*beyondArea) return std::nullopt;
      return NextAreaColumnInWindow(columns, next);
    };
    for (std::optional<int32_t> first = nextColumn(columns.first); first;) {
      const int32_t last = m_window.bounds.Columns().Contains(*first) ? *first : EndOfOutsideBand(columns, *first);
      ScoreSpan(CellRect::Of({*first, last}, RowsOf(m_window, shape, *first + (last - *first) / 2)),
                CellsGoTo::AreaScore);
      if (last == columns.last) return;
      first = nextColumn(last + 1);
    }
  }
  /// `ScanColumns` in a plain run: every column in turn, each read whole, until the cut-off is passed.
  void ScanEveryColumn(const ColumnShape auto& shape, CellRange columns, CellsGoTo goTo) {
    for (int32_t first = columns.first;;) {
      const int32_t last = m_window.bounds.Columns().Contains(first) ? first : EndOfOutsideBand(columns, first);
      const bool passed =
          ScoreSpan(CellRect::Of({first, last}, RowsOf(m_window, shape, first + (last - first) / 2)), goTo);
      if (last == columns.last) return;
      if (passed) return MarkPruned();
      first = last + 1;
    }
  }
  /// Whether the sum that cells beyond the local window add to is full, so that they add nothing more.
  bool AreaSumIsFull() const;
  /// Whether all rows of all columns of a shape, as far as they are known, lie beyond the local window.
  bool MissesAreaWindow(CellRange columns, std::optional<CellRange> rows) const;
  template <class Shape>
  bool LiesBeyondAreaWindow(const Shape& shape, CellRange columns) const {
    if constexpr (requires { shape.RowsBound(m_window); }) return MissesAreaWindow(columns, shape.RowsBound(m_window));
    return false;
  }
  /// `next`, or past the columns before the local window, whose cells add nothing to a full area sum; none when all
  /// the shape's columns from `next` lie before it.
  std::optional<int32_t> NextAreaColumnInWindow(CellRange columns, int32_t next) const;
  bool RectCostInWindow(const CellRect& cells);
  bool RectCostClipped(const CellRect& cells);
  /// The feature raster's sum, read from the running sums of its columns.
  int32_t FeatureSumOver(const CellRect& cells) const;
  /// The label raster's sum, read likewise and only where labels have been drawn.
  int32_t LabelSumOver(const CellRect& cells) const;
  int32_t EndOfOutsideBand(CellRange columns, int32_t first) const;

  Eng& m_eng;
  const RasterWindow& m_window;
  /// A plain run: no shortcut of the scan is taken, but for shapes of more than `c_plainMostColumns` columns and
  /// rectangles of more than `c_plainMostCells` cells. Only a label far larger than the map has those, and each of its
  /// characters would read the whole raster again, column by column, where the shortcuts bound the work.
  bool m_plain;
  static constexpr int64_t c_plainMostColumns = 4096;
  static constexpr int64_t c_plainMostCells = 65536;
  bool ScansPlainly(CellRange columns) const {
    return m_plain && int64_t{columns.last} - columns.first < c_plainMostColumns;
  }
  bool ReadsPlainly(const CellRect& cells) const { return m_plain && cells.CellCount() <= c_plainMostCells; }
  ScanRule m_rule;
  int32_t m_overlapWeight;
  int32_t m_outsideWeight;
  int32_t m_featureSum;
  int32_t m_labelSum;
  bool m_pruned = false;
  bool m_unusable = false;

  /// The sums of the last rectangle read, those that were needed. The rasters do not change during a scan, and the
  /// characters of a label far larger than the map all cover the whole window, which is then read once, not for each.
  struct RectSums {
    CellRect cells = CellRect::Of({}, {});
    std::optional<int32_t> featureSum;
    std::optional<int32_t> labelSum;
  };
  RectSums m_lastRect;
};

}  // namespace pondra
