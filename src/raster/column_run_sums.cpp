#include "raster/column_run_sums.h"

#include "raster/cost/cell_sums.h"

namespace pondra {
namespace {

/// A larger raster is always read cell by cell: its sums would take 4 bytes a cell.
constexpr int64_t c_maxIndexedCells = 16'000'000;
/// So is a raster of more rows: the cells of a column this high sum to less than 2^32.
constexpr int32_t c_maxIndexedRows = 65'537;

/// A stale column is summed anew for a run of at least its height divided by this.
constexpr int64_t c_runsPerRefresh = 8;

}  // namespace

int64_t ColumnRunSums::SumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) {
  if (cells.Empty()) return 0;
  if (!FitTo(raster)) return PlainSumUpTo(raster, cells, limit);
  int64_t sum = 0;
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn && sum < limit; ++column) {
    sum += RunSum(raster, column, cells.Rows());
  }
  return sum;
}

bool ColumnRunSums::FitTo(const RasterGrid& raster) {
  if (int64_t{raster.Columns()} * raster.Rows() > c_maxIndexedCells || raster.Rows() > c_maxIndexedRows) return false;
  if (raster.Columns() != m_columns || raster.Rows() != m_rows) {
    m_columns = raster.Columns();
    m_rows = raster.Rows();
    m_sums.assign((static_cast<size_t>(m_rows) + 1) * static_cast<size_t>(m_columns), 0);
    m_stamps.assign(static_cast<size_t>(m_columns), 0);
  }
  return true;
}

int64_t ColumnRunSums::RunSum(const RasterGrid& raster, int32_t column, CellRange rows) {
  const size_t index = static_cast<size_t>(column - 1);
  const size_t stride = static_cast<size_t>(m_columns);
  if (m_stamps[index] != raster.ColumnStamp(column)) {
    if ((int64_t{rows.last} - rows.first + 1) * c_runsPerRefresh < m_rows) {
      return PlainSumUpTo(raster, CellRect::Of({column, column}, rows), INT64_MAX);
    }
    const bool counting = m_measure == CellMeasure::NonZero;
    uint32_t sum = 0;
    for (int32_t row = 1; row <= m_rows; ++row) {
      const uint16_t value = raster.Cell(column, row);
      sum += counting ? uint32_t{value != 0} : uint32_t{value};
      m_sums[static_cast<size_t>(row) * stride + index] = sum;
    }
    m_stamps[index] = raster.ColumnStamp(column);
  }
  return int64_t{m_sums[static_cast<size_t>(rows.last) * stride + index] -
                 m_sums[static_cast<size_t>(rows.first - 1) * stride + index]};
}

int64_t ColumnRunSums::PlainSumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) const {
  if (m_measure == CellMeasure::StoredValue) return Raster_SumRectUpTo(raster, cells, limit);
  return SumOverCells(raster, cells, [](uint16_t value) { return value != 0; });
}

}  // namespace pondra
