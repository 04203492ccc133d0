#include "raster/column_run_sums.h"

#include <algorithm>
#include <array>

#include "raster/cost/cell_sums.h"

namespace pondra {
namespace {

/// A larger raster is always read cell by cell: its sums would take 4 bytes a cell.
constexpr int64_t c_maxIndexedCells = 16'000'000;
/// So is a raster of more rows: the run of a column of this many cells sums to less than 2^32.
constexpr int32_t c_maxIndexedRows = 65'537;

/// A stale column is summed anew for a run of at least the rows to be summed divided by this.
constexpr int64_t c_runsPerRefresh = 8;

int64_t Length(CellRange range) { return range.Empty() ? 0 : int64_t{range.last} - range.first + 1; }

}  // namespace

int64_t ColumnRunSums::SumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) {
  if (cells.Empty()) return 0;
  if (!FitTo(raster)) return PlainSumUpTo(raster, cells, limit);
  const CellRange rows = cells.Rows();
  const int64_t runCells = Length(rows);
  int64_t sum = 0;
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn && sum < limit; ++column) {
    const size_t index = static_cast<size_t>(column - 1);
    if (m_state[index].stamp != raster.ColumnStamp(column)) {
      if (runCells * c_runsPerRefresh >= m_rows) {
        RefreshColumns(raster, {column, std::min(cells.lastColumn, column + (c_columnsPerRefresh - 1))});
      } else if (HasPaidForRefresh(raster, column, runCells, m_rows)) {
        RefreshColumns(raster, {column, column});
      } else {
        sum += PlainSumUpTo(raster, CellRect::Of({column, column}, rows), INT64_MAX);
        continue;
      }
    } else if (!m_state[index].written.Empty() && rows.last >= m_state[index].written.first) {
      const int64_t cost = Length(RowsToResum(index));
      if (runCells * c_runsPerRefresh >= cost || HasPaidForRefresh(raster, column, runCells, cost)) {
        ResumWrittenRows(raster, column);
      } else {
        sum += PlainSumUpTo(raster, CellRect::Of({column, column}, rows), INT64_MAX);
        continue;
      }
    }
    sum += RunningSum(SumTo(index, rows.last) - SumTo(index, rows.first - 1));
  }
  return sum;
}

void ColumnRunSums::NoteWrittenRows(size_t index, CellRange rows) {
  CellRange& written = m_state[index].written;
  written = written.Empty() ? rows : CellRange{std::min(written.first, rows.first), std::max(written.last, rows.last)};
}

bool ColumnRunSums::FitTo(const RasterGrid& raster) {
  if (int64_t{raster.Columns()} * raster.Rows() > c_maxIndexedCells || raster.Rows() > c_maxIndexedRows) return false;
  if (raster.Columns() != m_columns || raster.Rows() != m_rows) {
    m_columns = raster.Columns();
    m_rows = raster.Rows();
    m_sums.assign((static_cast<size_t>(m_rows) + 1) * static_cast<size_t>(m_columns), 0);
    m_state.assign(static_cast<size_t>(m_columns), {});
    m_plainReads.assign(static_cast<size_t>(m_columns), {});
  }
  return true;
}

ColumnRunSums::RunningSum ColumnRunSums::SumTo(size_t index, int32_t row) const {
  const Tail& tail = m_state[index].tail;
  const RunningSum stored = m_sums[static_cast<size_t>(row) * static_cast<size_t>(m_columns) + index];
  return row >= tail.firstRow ? RunningSum(stored + tail.offset) : stored;
}

CellRange ColumnRunSums::RowsToResum(size_t index) const {
  const CellRange written = m_state[index].written;
  const Tail& tail = m_state[index].tail;
  if (tail.offset == 0) return written;
  // Rows between the written ones and the first row of the tail take the change as well.
  if (tail.firstRow > written.last) return {written.first, tail.firstRow - 1};
  return {std::min(written.first, tail.firstRow), written.last};
}

bool ColumnRunSums::HasPaidForRefresh(const RasterGrid& raster, int32_t column, int64_t runCells, int64_t cost) {
  PlainReads& reads = m_plainReads[static_cast<size_t>(column - 1)];
  if (reads.stamp != raster.ColumnStamp(column)) reads = {raster.ColumnStamp(column), 0};
  reads.cells += runCells;
  return reads.cells >= cost;
}

void ColumnRunSums::RefreshColumns(const RasterGrid& raster, CellRange columns) {
  std::array<int32_t, c_columnsPerRefresh> stale{};
  size_t count = 0;
  for (int32_t column = columns.first; column <= columns.last; ++column) {
    if (m_state[static_cast<size_t>(column - 1)].stamp != raster.ColumnStamp(column)) stale[count++] = column;
  }
  if (m_measure == CellMeasure::NonZero) {
    SumColumns(raster, std::span(stale.data(), count), [](uint16_t value) { return RunningSum{value != 0}; });
  } else {
    SumColumns(raster, std::span(stale.data(), count), [](uint16_t value) { return RunningSum{value}; });
  }
  for (const int32_t column : std::span(stale.data(), count)) {
    const size_t index = static_cast<size_t>(column - 1);
    m_state[index] = {.stamp = raster.ColumnStamp(column), .written = {}, .tail = {}};
  }
}

template <class ValueOf>
void ColumnRunSums::SumColumns(const RasterGrid& raster, std::span<const int32_t> columns, ValueOf valueOf) {
  std::array<const uint16_t*, c_columnsPerRefresh> cells{};
  std::array<RunningSum, c_columnsPerRefresh> sums{};
  for (size_t at = 0; at < columns.size(); ++at) cells[at] = &raster.Cell(columns[at], 1);
  const size_t stride = static_cast<size_t>(m_columns);
  for (int32_t row = 1; row <= m_rows; ++row) {
    RunningSum* const rowSums = &m_sums[static_cast<size_t>(row) * stride];
    for (size_t at = 0; at < columns.size(); ++at) {
      sums[at] = RunningSum(sums[at] + valueOf(cells[at][row - 1]));
      rowSums[columns[at] - 1] = sums[at];
    }
  }
}

void ColumnRunSums::ResumWrittenRows(const RasterGrid& raster, int32_t column) {
  const size_t index = static_cast<size_t>(column - 1);
  const size_t stride = static_cast<size_t>(m_columns);
  const CellRange rows = RowsToResum(index);
  Tail& tail = m_state[index].tail;
  // The rows below are as they were, and each row above changes by as much as the last one summed.
  const RunningSum before = SumTo(index, rows.first - 1);
  const RunningSum lastBefore = SumTo(index, rows.last);
  const bool counting = m_measure == CellMeasure::NonZero;
  const uint16_t* const cells = &raster.Cell(column, 1);
  RunningSum sum = before;
  for (int32_t row = rows.first; row <= rows.last; ++row) {
    const uint16_t value = cells[row - 1];
    sum = RunningSum(sum + (counting ? RunningSum{value != 0} : RunningSum{value}));
    m_sums[static_cast<size_t>(row) * stride + index] = sum;
  }
  const RunningSum change = RunningSum(sum - lastBefore);
  if (tail.offset == 0) {
    tail = {rows.last + 1, change};
  } else if (tail.firstRow > rows.last) {
    tail.offset = RunningSum(tail.offset + change);
  } else {
    // The tail begins among the rows summed, which hold their true sums less what it adds.
    tail.offset = RunningSum(tail.offset + change);
    for (int32_t row = tail.firstRow; row <= rows.last; ++row) {
      m_sums[static_cast<size_t>(row) * stride + index] -= tail.offset;
    }
  }
  m_state[index].written = {};
}

int64_t ColumnRunSums::PlainSumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) const {
  if (m_measure == CellMeasure::StoredValue) return Raster_SumRectUpTo(raster, cells, limit);
  return SumOverCells(raster, cells, [](uint16_t value) { return value != 0; });
}

}  // namespace pondra
