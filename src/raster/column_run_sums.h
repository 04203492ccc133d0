#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "raster/cell_rect.h"
#include "raster/raster_grid.h"

namespace pondra {

/// What each cell adds to a sum: its stored value, or 1 when that is not 0.
enum class CellMeasure : int8_t { StoredValue = 1, NonZero = 2 };

/// Sums of the stored values of one raster over rectangles of cells, or counts of the cells that are not 0. For each
/// column it keeps the running sums of its cells from the first row, so that a run of rows is read as the difference of
/// two of them; a column whose stamp has changed since is summed anew when a run that covers at least an eighth of it
/// is read, and a shorter run of it is read cell by cell until the cells so read from the column, unchanged, are as
/// many as it has. Either way a sum is the exact one, no long reading costs more than eight times the plain one, and
/// the short ones of an unchanged column no more than twice.
class ColumnRunSums {
 public:
  ColumnRunSums() = default;
  explicit ColumnRunSums(CellMeasure measure) : m_measure(measure) {}

  /// The sum of the stored values of `cells` (or their count of cells that are not 0), which lie in `raster` unless
  /// empty; a sum of at least `limit` once the columns read reach that. Always the same raster: the sums tell its
  /// changes only by the stamps of its columns.
  int64_t SumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit);

 private:
  bool FitTo(const RasterGrid& raster);
  /// Notes a short run of a stale column read cell by cell, and tells whether the cells read so from the column as it
  /// is now, with these, are as many as its sums would take to make.
  bool HasPaidForRefresh(const RasterGrid& raster, int32_t column, CellRange rows);
  /// Makes the sums of the stale ones among `columns`, at most `c_columnsPerRefresh` of them.
  void RefreshColumns(const RasterGrid& raster, CellRange columns);
  /// Makes the sums of `columns` side by side, row by row: the sums of a row lie together, and written a column at a
  /// time each would go to a line of memory of its own.
  template <class ValueOf>
  void SumColumns(const RasterGrid& raster, std::span<const int32_t> columns, ValueOf valueOf);

  /// The stale columns that a long read meets are summed anew together in groups of up to this many, from the first
  /// one read: the columns of a footprint lie side by side.
  static constexpr int32_t c_columnsPerRefresh = 16;
  /// The plain reading, cell by cell.
  int64_t PlainSumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) const;

  CellMeasure m_measure = CellMeasure::StoredValue;

  /// By row from 0, then by column, so that the columns of a rectangle are read in order: the sum of the column's cells
  /// up to the row, 0 in row 0.
  std::vector<int64_t> m_sums;
  std::vector<uint64_t> m_stamps;  ///< By column: the raster's stamp when its sums were made, 0 for never.
  /// The cells of a stale column read cell by cell, while its stamp stayed as it is.
  struct PlainReads {
    uint64_t stamp = 0;
    int64_t cells = 0;
  };
  std::vector<PlainReads> m_plainReads;  ///< By column.
  int32_t m_columns = 0;
  int32_t m_rows = 0;
};

}  // namespace pondra
