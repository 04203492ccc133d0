#pragma once

#include <cstdint>
#include <vector>

#include "geometry/cell_rect.h"
#include "raster/raster_grid.h"

namespace pondra {

/// Weights bound for a raster, kept as the differences at the two ends of each column's run and added up once for all
/// of them. Cells wrap round at 16 bits, so the raster ends as it would have had every rectangle been written cell by
/// cell; a street as wide as the map writes the same cells hundreds of times over in one go.
class SummedWrites {
 public:
  /// Takes `value`, as the raster stores it, for each of the cells, which must lie in `raster`.
  void Add(const RasterGrid& raster, const CellRect& cells, int32_t value);

  /// Adds all that was taken to the raster it was taken for, and forgets it.
  void WriteInto(RasterGrid& raster);

  /// Forgets all that was taken, without writing it.
  void Discard();

  /// Whether nothing has been taken since it was last written or forgotten.
  bool Empty() const { return m_columns.Empty(); }

 private:
  int32_t m_rows = 0;                   ///< Of the raster in hand; each column keeps one difference more.
  std::vector<uint16_t> m_differences;  ///< By column, then by row from 1 to `m_rows` + 1.
  std::vector<CellRange> m_touched;     ///< By column from 1: the rows that a run begins or ends in.
  CellRange m_columns;                  ///< The columns of any run.
};

}  // namespace pondra
