#include "raster/column_run_sums.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "raster/column_stamp_chain.h"
#include "raster/cost/cell_sums.h"

namespace pondra {
namespace {

/// A larger raster is always read cell by cell: its sums would take 4 bytes a cell.
constexpr int64_t c_maxIndexedCells = 16'000'000;
/// So is a raster of more rows: the cells of a column this high sum to less than 2^32.
constexpr int32_t c_maxIndexedRows = 65'537;

/// A plain reading of at least this many cells is kept.
constexpr int64_t c_minKeptSumCells = 65536;

/// A stale column is summed anew for a run of at least its height divided by this.
constexpr int64_t c_runsPerRefresh = 8;
/// A run shorter than its column's height divided by this is read cell by cell without being counted towards a
/// summing: the reads of a few cells each that most maps make cost less than counting them would.
constexpr int64_t c_runsPerCountedRead = 64;

/// Goes on with the running sums of a column over `count` more cells, from the sum that `sums` points to.
template <CellMeasure measure>
void CarryRunningSums(const uint16_t* cells, size_t count, uint32_t* sums) {
  uint32_t sum = *sums;
  size_t row = 0;
#if defined(__SSE2__)
  // Eight cells at a time: each half of them summed across its four lanes, then carried on from the sum before it.
  const __m128i zero = _mm_setzero_si128();
  __m128i carried = _mm_set1_epi32(static_cast<int32_t>(sum));
  const auto carryOn = [&](__m128i fourCells, uint32_t* to) {
    __m128i run = _mm_add_epi32(fourCells, _mm_slli_si128(fourCells, 4));
    run = _mm_add_epi32(run, _mm_slli_si128(run, 8));
    run = _mm_add_epi32(run, carried);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), run);
    carried = _mm_shuffle_epi32(run, 0xFF);
  };
  for (; row + 8 <= count; row += 8) {
    __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + row));
    if constexpr (measure == CellMeasure::NonZero) {
      values = _mm_andnot_si128(_mm_cmpeq_epi16(values, zero), _mm_set1_epi16(1));
    }
    carryOn(_mm_unpacklo_epi16(values, zero), sums + row + 1);
    carryOn(_mm_unpackhi_epi16(values, zero), sums + row + 5);
  }
  sum = static_cast<uint32_t>(_mm_cvtsi128_si32(carried));
#endif
  for (; row < count; ++row) {
    sum += measure == CellMeasure::NonZero ? uint32_t{cells[row] != 0} : uint32_t{cells[row]};
    sums[row + 1] = sum;
  }
}

}  // namespace

int64_t ColumnRunSums::SumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) {
  if (cells.Empty()) return 0;
  if (!FitTo(raster)) return UnindexedSumUpTo(raster, cells, limit);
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
    m_known.assign(static_cast<size_t>(m_columns), {});
    m_plainReads.assign(static_cast<size_t>(m_columns), {});
  }
  return true;
}

int64_t ColumnRunSums::RunSum(const RasterGrid& raster, int32_t column, CellRange rows) {
  const size_t index = static_cast<size_t>(column - 1);
  ColumnSums& known = m_known[index];
  if (known.stamp != raster.ColumnStamp(column)) {
    const int64_t run = int64_t{rows.last} - rows.first + 1;
    if (run * c_runsPerRefresh < m_rows &&
        (run * c_runsPerCountedRead < m_rows || !HasReadColumnOnce(index, raster.ColumnStamp(column), run))) {
      if (m_measure == CellMeasure::StoredValue) return SumOfRunUpTo(&raster.Cell(column, rows.first), run, INT64_MAX);
      return PlainSumUpTo(raster, CellRect::Of({column, column}, rows), INT64_MAX);
    }
    known = {.stamp = raster.ColumnStamp(column), .rows = 0};
  }
  uint32_t* const sums = m_sums.data() + index * (static_cast<size_t>(m_rows) + 1);
  if (known.rows < rows.last) {
    const size_t from = static_cast<size_t>(known.rows);
    const uint16_t* const cells = &raster.Cell(column, 1) + from;
    const size_t rowCount = static_cast<size_t>(rows.last) - from;
    if (m_measure == CellMeasure::NonZero) {
      CarryRunningSums<CellMeasure::NonZero>(cells, rowCount, sums + from);
    } else {
      CarryRunningSums<CellMeasure::StoredValue>(cells, rowCount, sums + from);
    }
    known.rows = rows.last;
    m_madeSums = true;
  }
  return int64_t{sums[rows.last] - sums[rows.first - 1]};
}

[[gnu::noinline]] bool ColumnRunSums::HasReadColumnOnce(size_t index, uint64_t stamp, int64_t run) {
  PlainReads& reads = m_plainReads[index];
  if (reads.stamp != stamp) reads = {.stamp = stamp, .cells = 0};
  reads.cells += run;
  return reads.cells > m_rows;
}

int64_t ColumnRunSums::UnindexedSumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) {
  const bool kept =
      int64_t{cells.lastColumn - cells.firstColumn + 1} * (cells.lastRow - cells.firstRow + 1) >= c_minKeptSumCells;
  if (kept && m_last && m_last->cells == cells && m_last->limit == limit && m_last->stamp == raster.LastStamp()) {
    return m_last->sum;
  }
  const int64_t sum = PlainSumUpTo(raster, cells, limit);
  if (kept) m_last = {cells, limit, raster.LastStamp(), sum};
  return sum;
}

int64_t ColumnRunSums::PlainSumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) const {
  if (m_measure == CellMeasure::StoredValue) return Raster_SumRectUpTo(raster, cells, limit);
  return SumOverCells(raster, cells, [](uint16_t value) { return value != 0; });
}

// The stamps that the running sums are kept by, given back after an exact undo.

void ColumnStampChain::BeforeWrite(const RasterGrid& raster, CellRange columns) {
  if (columns.Empty()) return;
  if (m_linkOfColumn.size() < static_cast<size_t>(columns.last)) {
    m_linkOfColumn.resize(static_cast<size_t>(columns.last), -1);
    m_undoneOfColumn.resize(static_cast<size_t>(columns.last), -1);
  }
  for (int32_t column = columns.first; column <= columns.last; ++column) {
    int32_t& at = m_linkOfColumn[static_cast<size_t>(column - 1)];
    const uint64_t stamp = raster.ColumnStamp(column);
    if (at < 0) {
      at = static_cast<int32_t>(m_links.size());
      m_links.push_back({.column = column, .before = stamp, .after = stamp});
    } else if (m_links[static_cast<size_t>(at)].after != stamp) {
      m_links[static_cast<size_t>(at)].intact = false;
    }
  }
}

void ColumnStampChain::AfterWrite(const RasterGrid& raster, CellRange columns) {
  for (int32_t column = columns.first; column <= columns.last; ++column) {
    m_links[static_cast<size_t>(m_linkOfColumn[static_cast<size_t>(column - 1)])].after = raster.ColumnStamp(column);
  }
}

void ColumnStampChain::MarkIntactLinks(const RasterGrid& raster) {
  for (Link& link : m_links) {
    link.intact = link.intact && link.column <= raster.Columns() && raster.ColumnStamp(link.column) == link.after;
  }
}

void ColumnStampChain::EndUndo(RasterGrid& raster, bool keeping) {
  ForgetLinks(m_undone, m_undoneOfColumn);
  if (keeping) {
    for (const Link& link : m_links) {
      if (!link.intact) continue;
      raster.RestoreColumnStamp(link.column, link.before);
      m_undoneOfColumn[static_cast<size_t>(link.column - 1)] = static_cast<int32_t>(m_undone.size());
      m_undone.push_back(link);
    }
  }
  Reset();
}

void ColumnStampChain::RepeatUndone(RasterGrid& raster) {
  if (!m_keeping || m_abandoned) return;
  for (Link& link : m_links) {
    if (!link.intact || raster.ColumnStamp(link.column) != link.after) continue;
    const int32_t at = m_undoneOfColumn[static_cast<size_t>(link.column - 1)];
    if (at < 0) continue;
    const Link& undone = m_undone[static_cast<size_t>(at)];
    if (undone.before != link.before) continue;
    raster.RestoreColumnStamp(link.column, undone.after);
    link.after = undone.after;
  }
}

}  // namespace pondra
