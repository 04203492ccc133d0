#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "geometry/cell_rect.h"
#include "raster/features/cell_bitmap.h"
#include "raster/features/cell_run.h"

namespace pondra {

/// The cells of the street that is being written in full. What crosses or joins it is written only within them.
class StreetFootprint {
 public:
  /// Adds cells, which must lie in `raster`.
  void Mark(const RasterGrid& raster, const CellRect& cells);

  /// Empties the footprint, at a cost that goes by its own size and not by the raster's.
  void Clear();

  /// From the lowest to the highest marked cell of any column or row; empty when it has none.
  CellRange MarkedRange(LineKind kind, int32_t line) const;

  /// `cell` must lie in the line's marked range.
  bool IsMarked(LineKind kind, int32_t line, int32_t cell) const {
    return kind == LineKind::Column ? m_cells.IsSet(line, cell) : m_cells.IsSet(cell, line);
  }

  /// Each greatest run of marked cells of a column or row within `cells`, from the lowest.
  template <class Visit>
  void ForEachMarkedRun(LineKind kind, int32_t line, CellRange cells, Visit visit) const {
    const std::vector<CellRange>& runs = MarkedRuns(kind, line);
    auto run = std::ranges::partition_point(runs, [&](const CellRange& marked) { return marked.last < cells.first; });
    for (; run != runs.end() && run->first <= cells.last; ++run) visit(run->ClippedTo(cells));
  }

 private:
  /// The greatest runs of marked cells of each line, found from the bitmap when first asked for since the last change.
  /// A street crossed by hundreds of others has the cells of each of its lines tested once, not once for each.
  struct RunIndex {
    std::vector<std::vector<CellRange>> runs;
    std::vector<uint64_t> builtAt;  ///< The footprint's change count when the line's runs were found.
  };

  const std::vector<CellRange>& MarkedRuns(LineKind kind, int32_t line) const;

  /// The marked range of each column, or of each row. A street marks its cells as runs across the lines of one table,
  /// so widening each line of a run at once would cost the table a step for every cell marked: the runs wait until a
  /// line is asked for, and then each line takes the lowest and the highest of the runs over it in one step.
  class RangeTable {
   public:
    void Widen(CellRange lines, CellRange cells);
    void Clear();

    CellRange UsedLines() const { return m_usedLines; }
    CellRange operator[](int32_t line) const {
      if (!m_pending.empty()) WidenByPending();
      return m_usedLines.Contains(line) ? m_ranges[line] : CellRange{};
    }

   private:
    struct Run {
      CellRange lines;
      CellRange cells;
    };

    void WidenByPending() const;
    /// Fills `m_order` with the indices of the pending runs, in ascending order of the `end` of their cells.
    void OrderRunsBy(int32_t CellRange::*end) const;
    /// Gives each line of `hull` that a pending run covers, in `ends` by line from the hull's first, the `end` of its
    /// cells of the first such run in `m_order`.
    void TakeFirstEnds(CellRange hull, int32_t CellRange::*end, std::vector<int32_t>& ends) const;

    CellRange m_usedLines;
    mutable std::vector<CellRange> m_ranges;
    mutable std::vector<Run> m_pending;  ///< Not yet in `m_ranges`; none is empty.
    // Scratch of `WidenByPending`, kept for its capacity.
    mutable std::vector<int32_t> m_order;
    mutable std::vector<int32_t> m_startOfEnd;  ///< By end from the lowest: where its runs go in `m_order`.
    mutable std::vector<int32_t> m_nextOpen;
    mutable std::vector<int32_t> m_lows;
    mutable std::vector<int32_t> m_highs;
  };

  CellBitmap m_cells;
  RangeTable m_rowsOfColumn;
  RangeTable m_columnsOfRow;
  uint64_t m_changes = 1;                      ///< Counts the marks and clears.
  mutable std::array<RunIndex, 2> m_runIndex;  ///< Of the columns, and of the rows.
};

}  // namespace pondra
