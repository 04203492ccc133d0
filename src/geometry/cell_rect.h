#pragma once

#include <algorithm>
#include <cstdint>

namespace pondra {

/// Consecutive columns or rows of a raster, both ends included. Empty when the last lies before the first.
struct CellRange {
  int32_t first = 1;
  int32_t last = 0;

  bool Empty() const { return last < first; }
  bool Contains(int32_t cell) const { return cell >= first && cell <= last; }
  CellRange ClippedTo(CellRange limits) const { return {std::max(first, limits.first), std::min(last, limits.last)}; }

  /// With each end moved into `limits`, which must not be empty: a range beyond them becomes their nearest cell.
  CellRange ClampedTo(CellRange limits) const {
    return {std::clamp(first, limits.first, limits.last), std::clamp(last, limits.first, limits.last)};
  }

  friend bool operator==(const CellRange&, const CellRange&) = default;
};

/// Calls `visit` with each longest run of those cells of `range` that pass `test`, in ascending order. The range must
/// end below the largest integer.
template <class Test, class Visit>
void ForEachRunWhere(CellRange range, Test test, Visit visit) {
  int32_t runStart = range.first;
  for (int32_t cell = range.first; cell <= range.last; ++cell) {
    if (test(cell)) continue;
    if (runStart < cell) visit(CellRange{runStart, cell - 1});
    runStart = cell + 1;
  }
  if (runStart <= range.last) visit(CellRange{runStart, range.last});
}

/// A rectangle of raster cells, both ends included.
struct CellRect {
  int32_t firstColumn = 0;
  int32_t firstRow = 0;
  int32_t lastColumn = 0;
  int32_t lastRow = 0;

  static CellRect Of(CellRange columns, CellRange rows) { return {columns.first, rows.first, columns.last, rows.last}; }

  CellRange Columns() const { return {firstColumn, lastColumn}; }
  CellRange Rows() const { return {firstRow, lastRow}; }

  bool Empty() const { return Columns().Empty() || Rows().Empty(); }

  /// How many cells it holds; 0 when it is empty.
  int64_t CellCount() const {
    return Empty() ? 0 : int64_t{lastColumn - firstColumn + 1} * int64_t{lastRow - firstRow + 1};
  }

  bool Contains(int32_t column, int32_t row) const { return Columns().Contains(column) && Rows().Contains(row); }

  /// Whether neither rectangle begins beyond the end of the other.
  bool Meets(const CellRect& other) const {
    return firstColumn <= other.lastColumn && firstRow <= other.lastRow && other.firstColumn <= lastColumn &&
           other.firstRow <= lastRow;
  }

  CellRect ClippedTo(const CellRect& limits) const {
    return Of(Columns().ClippedTo(limits.Columns()), Rows().ClippedTo(limits.Rows()));
  }

  friend bool operator==(const CellRect&, const CellRect&) = default;
};

}  // namespace pondra
