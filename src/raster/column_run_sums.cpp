#include "raster/column_run_sums.h"

#include <algorithm>
#include <array>

#include "raster/cost/cell_sums.h"

namespace pondra {
namespace {

/// A larger raster is always read cell by cell: its sums would take 8 bytes a cell.
constexpr int64_t c_maxIndexedCells = 16'000'000;

/// A stale column is summed anew for a run of at least its height divided by this.
constexpr int64_t c_runsPerRefresh = 8;

}  // namespace

int64_t ColumnRunSums::SumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) {
  if (cells.Empty()) return 0;
  if (!FitTo(raster)) return PlainSumUpTo(raster, cells, limit);
  const CellRange rows = cells.Rows();
  const bool refreshes = (int64_t{rows.last} - rows.first + 1) * c_runsPerRefresh >= m_rows;
  const size_t stride = static_cast<size_t>(m_columns);
  int64_t sum = 0;
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn && sum < limit; ++column) {
    const size_t index = static_cast<size_t>(column - 1);
    if (m_stamps[index] != raster.ColumnStamp(column)) {
      if (refreshes) {
        RefreshColumns(raster, {column, std::min(cells.lastColumn, column + (c_columnsPerRefresh - 1))});
      } else if (HasPaidForRefresh(raster, column, rows)) {
        RefreshColumns(raster, {column, column});
      } else {
        sum += PlainSumUpTo(raster, CellRect::Of({column, column}, rows), INT64_MAX);
        continue;
      }
    }
    sum += m_sums[static_cast<size_t>(rows.last) * stride + index] -
           m_sums[static_cast<size_t>(rows.first - 1) * stride + index];
  }
  return sum;
}

bool ColumnRunSums::FitTo(const RasterGrid& raster) {
  if (int64_t{raster.Columns()} * raster.Rows() > c_maxIndexedCells) return false;
  if (raster.Columns() != m_columns || raster.Rows() != m_rows) {
    m_columns = raster.Columns();
    m_rows = raster.Rows();
    m_sums.assign((static_cast<size_t>(m_rows) + 1) * static_cast<size_t>(m_columns), 0);
    m_stamps.assign(static_cast<size_t>(m_columns), 0);
    m_plainReads.assign(static_cast<size_t>(m_columns), {});
  }
  return true;
}

bool ColumnRunSums::HasPaidForRefresh(const RasterGrid& raster, int32_t column, CellRange rows) {
  PlainReads& reads = m_plainReads[static_cast<size_t>(column - 1)];
  if (reads.stamp != raster.ColumnStamp(column)) reads = {raster.ColumnStamp(column), 0};
  reads.cells += int64_t{rows.last} - rows.first + 1;
  return reads.cells >= m_rows;
}

void ColumnRunSums::RefreshColumns(const RasterGrid& raster, CellRange columns) {
  std::array<int32_t, c_columnsPerRefresh> stale{};
  size_t count = 0;
  for (int32_t column = columns.first; column <= columns.last; ++column) {
    if (m_stamps[static_cast<size_t>(column - 1)] != raster.ColumnStamp(column)) stale[count++] = column;
  }
  if (m_measure == CellMeasure::NonZero) {
    SumColumns(raster, std::span(stale.data(), count), [](uint16_t value) { return int64_t{value != 0}; });
  } else {
    SumColumns(raster, std::span(stale.data(), count), [](uint16_t value) { return int64_t{value}; });
  }
  for (const int32_t column : std::span(stale.data(), count)) {
    m_stamps[static_cast<size_t>(column - 1)] = raster.ColumnStamp(column);
  }
}

template <class ValueOf>
void ColumnRunSums::SumColumns(const RasterGrid& raster, std::span<const int32_t> columns, ValueOf valueOf) {
  std::array<const uint16_t*, c_columnsPerRefresh> cells{};
  std::array<int64_t, c_columnsPerRefresh> sums{};
  for (size_t at = 0; at < columns.size(); ++at) cells[at] = &raster.Cell(columns[at], 1);
  const size_t stride = static_cast<size_t>(m_columns);
  for (int32_t row = 1; row <= m_rows; ++row) {
    int64_t* const rowSums = &m_sums[static_cast<size_t>(row) * stride];
    for (size_t at = 0; at < columns.size(); ++at) {
      sums[at] += valueOf(cells[at][row - 1]);
      rowSums[columns[at] - 1] = sums[at];
    }
  }
}

int64_t ColumnRunSums::PlainSumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) const {
  if (m_measure == CellMeasure::StoredValue) return Raster_SumRectUpTo(raster, cells, limit);
  return SumOverCells(raster, cells, [](uint16_t value) { return value != 0; });
}

}  // namespace pondra
