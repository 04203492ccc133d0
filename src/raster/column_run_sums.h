#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/cell_rect.h"
#include "raster/raster_grid.h"

namespace pondra {

/// What each cell adds to a sum: its stored value, or 1 when that is not 0.
enum class CellMeasure : int8_t { StoredValue = 1, NonZero = 2 };

/// Sums of the stored values of one raster over rectangles of cells, or counts of the cells that are not 0. For each
/// column it keeps the running sums of its cells from the first row, so that a run of rows is read as the difference of
/// two of them; a column whose stamp has changed since is summed anew, down to the run's last row, when a run that
/// covers at least an eighth of it is read, or once the shorter runs of it read cell by cell since it changed, each of
/// at least a 64th of it, have read more cells than it holds; a shorter run is read cell by cell. A run that reaches
/// below the rows summed under the column's stamp carries the sums on down to its last row. Either way a sum is the
/// exact one, and a column is summed no more than once under a stamp.
class ColumnRunSums {
 public:
  ColumnRunSums() = default;
  explicit ColumnRunSums(CellMeasure measure) : m_measure(measure) {}

  /// The sum of the stored values of `cells` (or their count of cells that are not 0), which lie in `raster` unless
  /// empty; a sum of at least `limit` once the columns read reach that. Always the same raster: the sums tell its
  /// changes only by the stamps of its columns.
  int64_t SumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit);

  /// Whether the running sums of any column were ever made.
  bool MadeAnySums() const { return m_madeSums; }

 private:
  bool FitTo(const RasterGrid& raster);
  int64_t RunSum(const RasterGrid& raster, int32_t column, CellRange rows);
  /// Counts a short run of a stale column as read cell by cell; true once such runs since the column took its stamp
  /// have read more cells than it has, so that summing it anew costs no more than they did. Kept out of line, since
  /// the reading of the shortest runs, which are not counted, is the hottest path of the sums.
  bool HasReadColumnOnce(size_t index, uint64_t stamp, int64_t run);
  /// The reading of a raster too large for running sums: the last one of very many cells again while the raster is
  /// unchanged, or the plain one.
  int64_t UnindexedSumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit);
  /// The plain reading, cell by cell.
  int64_t PlainSumUpTo(const RasterGrid& raster, const CellRect& cells, int64_t limit) const;

  CellMeasure m_measure = CellMeasure::StoredValue;

  /// The last plain reading of very many cells, with the raster's stamp when it was made. A shape far larger than the
  /// map covers the whole raster with each of its cells, at every position, and a raster too large for running sums is
  /// read cell by cell.
  struct LastSum {
    CellRect cells;
    int64_t limit = 0;
    uint64_t stamp = 0;
    int64_t sum = 0;
  };
  std::optional<LastSum> m_last;

  /// By column, then by row from 0: the sum of the column's cells up to the row, 0 in row 0. The sums of a column lie
  /// end to end, as its cells do, so that summing it anew, which a footprint taken out and written again asks of each
  /// of its columns, fills whole lines of the cache. Half the bytes of 64 bits are half the misses of the cache; a
  /// raster of more than 65537 rows, whose columns could pass 2^32, is read cell by cell.
  std::vector<uint32_t> m_sums;
  /// How far the sums of a column are made: the raster's stamp when they were made, 0 for never, and the rows from the
  /// first that they were made for. They are made only as far down as a run has been read, since a column stale
  /// again after each label taken out of the raster is mostly read above its last rows.
  struct ColumnSums {
    uint64_t stamp = 0;
    int32_t rows = 0;
  };
  std::vector<ColumnSums> m_known;  ///< By column.
  /// By column: the cells read one by one in short runs since the column took `stamp`. A stale column that only short
  /// runs are read of, again and again while it is unchanged, is summed anew once they have cost as much.
  struct PlainReads {
    uint64_t stamp = 0;
    int64_t cells = 0;
  };
  std::vector<PlainReads> m_plainReads;
  int32_t m_columns = 0;
  int32_t m_rows = 0;
  bool m_madeSums = false;
};

}  // namespace pondra
