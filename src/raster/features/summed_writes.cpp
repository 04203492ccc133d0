/*
 * Turns rectangles of weights into one running sum per column, so the cost of a rectangle grows
 * with its columns and not with its height. Add gathers a batch, and WriteInto or Discard ends it.
 * Both set every difference they used back to zero, which is why the next batch can start in the
 * same buffer without clearing it.
 */
#include "raster/features/summed_writes.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace pondra {
namespace {

CellRange Widened(CellRange range, CellRange cells) {
  return range.Empty() ? cells : CellRange{std::min(range.first, cells.first), std::max(range.last, cells.last)};
}

}  // namespace

void SummedWrites::Add(const RasterGrid& raster, const CellRect& cells, int32_t value) {
  if (cells.Empty()) return;
  // The layout is renewed only between batches, because a new one would lose pending runs; a batch
  // must therefore stay with rasters of one size.
  if (m_columns.Empty() && (m_rows != raster.Rows() || std::ssize(m_touched) != raster.Columns() + 1)) {
    m_rows = raster.Rows();
    m_differences.assign(static_cast<size_t>(raster.Columns()) * static_cast<size_t>(m_rows + 1), 0);
    m_touched.assign(static_cast<size_t>(raster.Columns()) + 1, CellRange{});
  }
  // A negative weight wraps too: -1 is stored as 65535, and adding that takes 1 away.
  const auto stored = static_cast<uint16_t>(value);
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    uint16_t* const differences = &m_differences[static_cast<size_t>(column - 1) * static_cast<size_t>(m_rows + 1)];
    differences[cells.firstRow - 1] = static_cast<uint16_t>(differences[cells.firstRow - 1] + stored);
    // Weight 5 in rows 2 to 4 and 3 in rows 4 to 6 sum to 5, 5, 8, 3, 3 over rows 2 to 6.
    differences[cells.lastRow] = static_cast<uint16_t>(differences[cells.lastRow] - stored);
    m_touched[column] = Widened(m_touched[column], cells.Rows());
  }
  m_columns = Widened(m_columns, cells.Columns());
}

void SummedWrites::WriteInto(RasterGrid& raster) {
  for (int32_t column = m_columns.first; column <= m_columns.last; ++column) {
    const CellRange rows = std::exchange(m_touched[column], CellRange{});
    // Rectangles that lie apart leave untouched columns between them.
    if (rows.Empty()) continue;
    uint16_t* const differences = &m_differences[static_cast<size_t>(column - 1) * static_cast<size_t>(m_rows + 1)];
    uint16_t* const cells = &raster.Cell(column, rows.first);
    uint16_t sum = 0;
    for (int32_t row = rows.first; row <= rows.last; ++row) {
      sum = static_cast<uint16_t>(sum + std::exchange(differences[row - 1], uint16_t{0}));
      uint16_t& cell = cells[row - rows.first];
      cell = static_cast<uint16_t>(cell + sum);
    }
    // What is left below the last row takes the sum back to 0.
    differences[rows.last] = 0;
  }
  m_columns = {};
}

void SummedWrites::Discard() {
  for (int32_t column = m_columns.first; column <= m_columns.last; ++column) {
    const CellRange rows = std::exchange(m_touched[column], CellRange{});
    if (rows.Empty()) continue;
    uint16_t* const differences = &m_differences[static_cast<size_t>(column - 1) * static_cast<size_t>(m_rows + 1)];
    // The end reaches one slot past the last row, where the run's closing difference lies.
    std::fill(differences + (rows.first - 1), differences + rows.last + 1, uint16_t{0});
  }
  m_columns = {};
}

}  // namespace pondra
