/*
 * Records which raster cells a street covers and answers, for a column or row, the range and the
 * runs of covered cells. `Mark` sets bits and queues the rectangle in two range tables, one by
 * column and one by row; a table merges its queue when a line is next read. Runs are searched in
 * the bitmap within that range and cached until the change count moves on. These const reads
 * therefore alter mutable caches.
 */
#include "raster/features/street_footprint.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace pondra {
namespace {

void WidenRange(CellRange& range, CellRange cells) {
  range = range.Empty() ? cells : CellRange{std::min(range.first, cells.first), std::max(range.last, cells.last)};
}

}  // namespace

void StreetFootprint::RangeTable::Widen(CellRange lines, CellRange cells) {
  // The used lines are kept up to date at once, so `UsedLines` needs no merge of the waiting runs.
  WidenRange(m_usedLines, lines);
  m_pending.push_back({lines, cells});
}

void StreetFootprint::RangeTable::Clear() {
  m_pending.clear();
  // Lines beyond the table's size were reached by waiting runs only and have nothing to reset.
  const CellRange sized = m_usedLines.ClippedTo({0, static_cast<int32_t>(std::ssize(m_ranges)) - 1});
  for (int32_t line = sized.first; line <= sized.last; ++line) m_ranges[line] = {};
  m_usedLines = {};
}

void StreetFootprint::RangeTable::TakeFirstEnds(CellRange hull, int32_t CellRange::*end,
                                                std::vector<int32_t>& ends) const {
  // The next line from each one on that no run has reached yet; one past the hull for none.
  m_nextOpen.resize(static_cast<size_t>(hull.last - hull.first) + 2);
  for (size_t at = 0; at < m_nextOpen.size(); ++at) m_nextOpen[at] = static_cast<int32_t>(at);
  const auto openFrom = [&](int32_t at) {
    while (m_nextOpen[at] != at) {
      m_nextOpen[at] = m_nextOpen[m_nextOpen[at]];
      at = m_nextOpen[at];
    }
    return at;
  };
  for (const int32_t index : m_order) {
    const Run& run = m_pending[index];
    const int32_t last = run.lines.last - hull.first;
    for (int32_t at = openFrom(run.lines.first - hull.first); at <= last; at = openFrom(at + 1)) {
      ends[at] = run.cells.*end;
      m_nextOpen[at] = at + 1;
    }
  }
}

void StreetFootprint::RangeTable::OrderRunsBy(int32_t CellRange::*end) const {
  // The ends are cells of one line of the raster, few beside the runs: they are counted, not compared.
  CellRange ends;
  for (const Run& run : m_pending) WidenRange(ends, {run.cells.*end, run.cells.*end});
  m_startOfEnd.assign(static_cast<size_t>(ends.last - ends.first) + 2, 0);
  // Ends of 3, 5 and 3 give the counts 0, 2, 0, 1 and then the starts 0, 2, 2, 3: the runs ending
  // at 3 go to places 0 and 1, the one ending at 5 to place 2.
  for (const Run& run : m_pending) ++m_startOfEnd[run.cells.*end - ends.first + 1];
  for (size_t at = 1; at < m_startOfEnd.size(); ++at) m_startOfEnd[at] += m_startOfEnd[at - 1];
  m_order.resize(m_pending.size());
  for (size_t index = 0; index < m_pending.size(); ++index) {
    m_order[m_startOfEnd[m_pending[index].cells.*end - ends.first]++] = static_cast<int32_t>(index);
  }
}

void StreetFootprint::RangeTable::WidenByPending() const {
  CellRange hull;
  int64_t linesOfRuns = 0;
  for (const Run& run : m_pending) {
    WidenRange(hull, run.lines);
    linesOfRuns += run.lines.last - run.lines.first + 1;
  }
  if (hull.last >= std::ssize(m_ranges)) m_ranges.resize(static_cast<size_t>(hull.last) + 1);

  const int64_t hullLines = hull.last - hull.first + 1;
  // With little overlap, widening line by line is cheap enough. Three runs over the same 10 lines
  // make 30 steps against a limit of 20 and take the ordered way below.
  if (linesOfRuns <= 2 * hullLines) {
    for (const Run& run : m_pending) {
      for (int32_t line = run.lines.first; line <= run.lines.last; ++line) WidenRange(m_ranges[line], run.cells);
    }
    m_pending.clear();
    return;
  }

  // Widening by ranges that are never empty, in any order, ends at the lowest first and the highest last of them.
  constexpr int32_t c_notReached = std::numeric_limits<int32_t>::min();
  m_lows.assign(static_cast<size_t>(hullLines), c_notReached);
  m_highs.assign(static_cast<size_t>(hullLines), c_notReached);
  OrderRunsBy(&CellRange::first);
  TakeFirstEnds(hull, &CellRange::first, m_lows);
  OrderRunsBy(&CellRange::last);
  std::ranges::reverse(m_order);
  TakeFirstEnds(hull, &CellRange::last, m_highs);
  // A line that some run covers has both ends; the others have none.
  for (int32_t at = 0; at < hullLines; ++at) {
    if (m_lows[at] != c_notReached) WidenRange(m_ranges[hull.first + at], {m_lows[at], m_highs[at]});
  }
  m_pending.clear();
}

void StreetFootprint::Mark(const RasterGrid& raster, const CellRect& cells) {
  if (cells.Empty()) return;
  ++m_changes;
  m_cells.FitTo(raster);
  m_cells.Set(cells);
  m_rowsOfColumn.Widen(cells.Columns(), cells.Rows());
  m_columnsOfRow.Widen(cells.Rows(), cells.Columns());
}

void StreetFootprint::Clear() {
  ++m_changes;
  const CellRange columns = m_rowsOfColumn.UsedLines();
  // The bits go first, because the range table still tells which cells to clear; once it is
  // emptied, that is lost.
  for (int32_t column = columns.first; column <= columns.last; ++column) {
    m_cells.Clear(CellRect::Of({column, column}, m_rowsOfColumn[column]));
  }
  m_rowsOfColumn.Clear();
  m_columnsOfRow.Clear();
}

// The reference must be used before a higher line of the same kind is asked for, since growing
// `index.runs` can move the vectors in it.
const std::vector<CellRange>& StreetFootprint::MarkedRuns(LineKind kind, int32_t line) const {
  RunIndex& index = m_runIndex[kind == LineKind::Column ? 0 : 1];
  if (line >= std::ssize(index.runs)) {
    index.runs.resize(static_cast<size_t>(line) + 1);
    // `m_changes` counts up from 1, so a new line's 0 does not match it and the runs are found on
    // first use.
    index.builtAt.resize(static_cast<size_t>(line) + 1, 0);
  }
  std::vector<CellRange>& runs = index.runs[line];
  if (index.builtAt[line] != m_changes) {
    runs.clear();
    ForEachRunWhere(
        MarkedRange(kind, line), [&](int32_t cell) { return IsMarked(kind, line, cell); },
        [&](CellRange marked) { runs.push_back(marked); });
    index.builtAt[line] = m_changes;
  }
  return runs;
}

CellRange StreetFootprint::MarkedRange(LineKind kind, int32_t line) const {
  return kind == LineKind::Column ? m_rowsOfColumn[line] : m_columnsOfRow[line];
}

}  // namespace pondra
