#include "raster/features/street_footprint.h"

#include <algorithm>
#include <iterator>

namespace pondra {
namespace {

void WidenRange(CellRange& range, CellRange cells) {
  range = range.Empty() ? cells : CellRange{std::min(range.first, cells.first), std::max(range.last, cells.last)};
}

}  // namespace

void StreetFootprint::RangeTable::Widen(CellRange lines, CellRange cells) {
  if (lines.last >= std::ssize(m_ranges)) m_ranges.resize(static_cast<size_t>(lines.last) + 1);
  WidenRange(m_usedLines, lines);
  for (int32_t line = lines.first; line <= lines.last; ++line) WidenRange(m_ranges[line], cells);
}

void StreetFootprint::RangeTable::Clear() {
  for (int32_t line = m_usedLines.first; line <= m_usedLines.last; ++line) m_ranges[line] = {};
  m_usedLines = {};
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
  for (int32_t column = columns.first; column <= columns.last; ++column) {
    m_cells.Clear(CellRect::Of({column, column}, m_rowsOfColumn[column]));
  }
  m_rowsOfColumn.Clear();
  m_columnsOfRow.Clear();
}

const std::vector<CellRange>& StreetFootprint::MarkedRuns(LineKind kind, int32_t line) const {
  RunIndex& index = m_runIndex[kind == LineKind::Column ? 0 : 1];
  if (line >= std::ssize(index.runs)) {
    index.runs.resize(static_cast<size_t>(line) + 1);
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
