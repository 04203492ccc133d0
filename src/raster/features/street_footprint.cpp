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
  m_cells.FitTo(raster);
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    for (int32_t row = cells.firstRow; row <= cells.lastRow; ++row) m_cells.Set(column, row);
  }
  m_rowsOfColumn.Widen(cells.Columns(), cells.Rows());
  m_columnsOfRow.Widen(cells.Rows(), cells.Columns());
}

void StreetFootprint::Clear() {
  const CellRange columns = m_rowsOfColumn.UsedLines();
  for (int32_t column = columns.first; column <= columns.last; ++column) {
    m_cells.Clear(CellRect::Of({column, column}, m_rowsOfColumn[column]));
  }
  m_rowsOfColumn.Clear();
  m_columnsOfRow.Clear();
}

CellRange StreetFootprint::MarkedRange(LineKind kind, int32_t line) const {
  return kind == LineKind::Column ? m_rowsOfColumn[line] : m_columnsOfRow[line];
}

}  // namespace pondra
