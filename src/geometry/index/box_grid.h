#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/envelope.h"

namespace pondra {

/// Numbered boxes in the cells of an even grid over a region, which finds those overlapping a given box in time that
/// depends on the boxes near it and not on how many there are. A box is kept in every cell it covers, and one that
/// covers many cells in a list of its own that every search looks through. Boxes outside the region lie in the nearest
/// cells.
class BoxGrid {
 public:
  /// About `expectedCount` boxes of the size of a cell or smaller; at least one cell, and not more than
  /// `c_maxDivisions` columns and rows.
  BoxGrid(const Envelope& region, size_t expectedCount);

  void Insert(const Envelope& box, int number);

  /// Appends to `found` the numbers of the boxes that overlap `box`; touching is not enough. A number may come more
  /// than once, and in no particular order.
  void Query(const Envelope& box, std::vector<int>& found) const;

  static constexpr int c_maxDivisions = 512;
  static constexpr size_t c_boxesPerCell = 4;
  static constexpr int c_maxCellsAcross = 8;  ///< A box wider or taller than this goes into the list of large ones.

 private:
  struct Item {
    Envelope box;
    int number = 0;
  };
  struct CellSpan {
    int firstColumn = 0;
    int lastColumn = 0;
    int firstRow = 0;
    int lastRow = 0;
  };

  CellSpan SpanOf(const Envelope& box) const;
  int ColumnOf(double x) const;
  int RowOf(double y) const;
  std::vector<int32_t>& Cell(int column, int row) { return m_cells[static_cast<size_t>(row) * m_divisions + column]; }
  const std::vector<int32_t>& Cell(int column, int row) const {
    return m_cells[static_cast<size_t>(row) * m_divisions + column];
  }

  Envelope m_region;
  int m_divisions = 1;  ///< Columns, and as many rows.
  double m_cellWidth = 0.0;
  double m_cellHeight = 0.0;
  std::vector<Item> m_items;
  std::vector<std::vector<int32_t>> m_cells;  ///< Indices into m_items, by row and then column.
  std::vector<int32_t> m_large;               ///< Indices into m_items.
};

}  // namespace pondra
