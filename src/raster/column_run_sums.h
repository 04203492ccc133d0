#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "raster/cell_rect.h"
#include "raster/cell_weights.h"
#include "raster/raster_grid.h"

namespace pondra {

/// What each cell adds to a sum: its stored value, or 1 when that is not 0.
enum class CellMeasure : int8_t { StoredValue = 1, NonZero = 2 };

/// Sums of the stored values of one raster over rectangles of cells, or counts of the cells that are not 0. For each
/// column it keeps the running sums of its cells from the first row, so that a run of rows is read as the difference of
/// two of them; a column whose stamp has changed since is summed anew when a run that covers at least an eighth of it
/// is read, and a shorter run of it is read cell by cell until the cells so read from the column, unchanged, are as
/// many as it has. A writer that tells which rows of a column it wrote has only those summed anew, and the rows above
/// them take the change at once. Either way a sum is the exact one, no long reading costs more than eight times the
/// plain one, and the short ones of an unchanged column no more than twice.
class ColumnRunSums {
 public:
  ColumnRunSums() = default;
  explicit ColumnRunSums(CellMeasure measure) : m_measure(measure) {}

  /// The sum of the stored values of `cells` (or their count of cells that are not 0), which lie in `raster` unless
  /// empty; a sum of at least `limit` once the columns read reach that. Always the same raster: the sums tell its
  /// changes only by the stamps of its columns.
  int64_t SumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit);

  /// Tells the sums that only `rows` of `column` have changed since the column's stamp was `stampBefore`. A footprint
  /// written into a column a thousand rows high changes a few hundred of them, and only those need summing anew.
  void NoteRowsWritten(const RasterGrid& raster, int32_t column, CellRange rows, uint64_t stampBefore) {
    // Called for every column that a footprint or a feature writes.
    if (raster.Columns() != m_columns || raster.Rows() != m_rows || rows.Empty()) return;
    const size_t index = static_cast<size_t>(column - 1);
    if (m_state[index].stamp != stampBefore) return;
    m_state[index].stamp = raster.ColumnStamp(column);
    NoteWrittenRows(index, rows);
  }

 private:
  bool FitTo(const RasterGrid& raster);
  void NoteWrittenRows(size_t index, CellRange rows);
  /// Sums wrap round at 32 bits. A run of a column sums to less, so the difference of two sums of a column is exact.
  using RunningSum = uint32_t;

  /// The running sum of a column that is not stale, up to `row`, where the column's rows written since lie above.
  RunningSum SumTo(size_t index, int32_t row) const;
  /// The rows whose sums must be made anew for a column whose rows written since its sums are known.
  CellRange RowsToResum(size_t index) const;
  /// Notes a short run of `runCells` of a stale column read cell by cell, and tells whether the cells read so from the
  /// column as it is now, with these, are at least `cost`, the cells that its sums would take to make.
  bool HasPaidForRefresh(const RasterGrid& raster, int32_t column, int64_t runCells, int64_t cost);
  /// Makes the sums of the ones among `columns` whose stamps have changed, at most `c_columnsPerRefresh` of them.
  void RefreshColumns(const RasterGrid& raster, CellRange columns);
  /// Makes the sums of `columns` side by side, row by row: the sums of a row lie together, and written a column at a
  /// time each would go to a line of memory of its own.
  template <class ValueOf>
  void SumColumns(const RasterGrid& raster, std::span<const int32_t> columns, ValueOf valueOf);
  /// Makes the sums of a column's written rows anew, and passes the change on to the rows above.
  void ResumWrittenRows(const RasterGrid& raster, int32_t column);

  /// The stale columns that a long read meets are summed anew together in groups of up to this many, from the first
  /// one read: the columns of a footprint lie side by side.
  static constexpr int32_t c_columnsPerRefresh = 16;
  /// The plain reading, cell by cell.
  int64_t PlainSumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) const;

  CellMeasure m_measure = CellMeasure::StoredValue;

  /// By row from 0, then by column, so that the columns of a rectangle are read in order: the sum of the column's cells
  /// up to the row, 0 in row 0, less the offset of the column's tail from its first row on.
  std::vector<RunningSum> m_sums;
  /// What the running sums of a column's rows from `firstRow` on have changed by since they were stored.
  struct Tail {
    int32_t firstRow = INT32_MAX;
    RunningSum offset = 0;
  };
  /// What is known of a column's sums, in one place for the reading of thousands of columns.
  struct ColumnState {
    uint64_t stamp = 0;  ///< The raster's stamp when its sums were made or its written rows noted, 0 for never.
    CellRange written;   ///< The rows written since its sums were made.
    Tail tail;
  };
  std::vector<ColumnState> m_state;  ///< By column.
  /// The cells of a stale column read cell by cell, while its stamp stayed as it is.
  struct PlainReads {
    uint64_t stamp = 0;
    int64_t cells = 0;
  };
  std::vector<PlainReads> m_plainReads;  ///< By column.
  int32_t m_columns = 0;
  int32_t m_rows = 0;
};

/// Adds `value`, as the raster stores it, to each cell of `cells`, which lie in `raster` unless empty, and tells each
/// of `sums` which rows of each column it wrote.
template <class... Sums>
void AddRasterRectNoted(RasterGrid& raster, const CellRect& cells, int32_t value, Sums&... sums) {
  if (cells.Empty()) return;
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    const uint64_t stampBefore = raster.ColumnStamp(column);
    AddRasterRect(raster, CellRect::Of({column, column}, cells.Rows()), value);
    (sums.NoteRowsWritten(raster, column, cells.Rows(), stampBefore), ...);
  }
}

}  // namespace pondra
