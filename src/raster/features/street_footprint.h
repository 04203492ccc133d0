#pragma once

#include <cstdint>
#include <vector>

#include "raster/cell_rect.h"
#include "raster/features/cell_bitmap.h"
#include "raster/features/cell_run.h"

namespace pondra {

/// The cells of the street that is being written in full. What crosses or joins it is written only within them.
class StreetFootprint {
 public:
  /// Adds cells, which must lie in `raster`.
  void Mark(const RasterGrid& raster, const CellRect& cells);

  /// Empties the footprint, at a cost that goes by its own size and not by the raster's.
  void Clear();

  /// From the lowest to the highest marked cell of any column or row; empty when it has none.
  CellRange MarkedRange(LineKind kind, int32_t line) const;

  /// `cell` must lie in the line's marked range.
  bool IsMarked(LineKind kind, int32_t line, int32_t cell) const {
    return kind == LineKind::Column ? m_cells.IsSet(line, cell) : m_cells.IsSet(cell, line);
  }

 private:
  /// The marked range of each column, or of each row.
  class RangeTable {
   public:
    void Widen(CellRange lines, CellRange cells);
    void Clear();

    CellRange UsedLines() const { return m_usedLines; }
    CellRange operator[](int32_t line) const { return m_usedLines.Contains(line) ? m_ranges[line] : CellRange{}; }

   private:
    CellRange m_usedLines;
    std::vector<CellRange> m_ranges;
  };

  CellBitmap m_cells;
  RangeTable m_rowsOfColumn;
  RangeTable m_columnsOfRow;
};

}  // namespace pondra
