#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/envelope.h"

namespace pondra {

/// Numbered boxes in the cells of even grids over a region, which finds those overlapping a given box in time that
/// depends on the boxes near it and not on how many there are. The finest grid has about `c_boxesPerCell` boxes to a
/// cell; each coarser one has cells `c_maxCellsAcross` times as wide, down to a single cell. A box is kept in every
/// cell that it covers of the finest grid in which it spans fewer than `c_maxCellsAcross` columns and rows. Boxes
/// outside the region lie in the nearest cells.
class BoxGrid {
 public:
  /// Sized for about `expectedCount` boxes; the finest grid has at most `c_maxDivisions` columns and rows. A `plain`
  /// grid answers each search by testing every box inserted, in the order of insertion.
  BoxGrid(const Envelope& region, size_t expectedCount, bool plain = false);

  /// Returns the place of the box among all inserted, from 0, for `Finds`.
  int32_t Insert(const Envelope& box, int number);

  /// Appends to `found` the numbers of the boxes that overlap `box`; touching is not enough. Each box comes once, in
  /// no particular order; a number inserted with several boxes may come for each of them.
  void Query(const Envelope& box, std::vector<int>& found) const;

  /// Whether `Query(box)` finds the box inserted at place `item`, without looking at any other.
  bool Finds(int32_t item, const Envelope& box) const;

  static constexpr int c_maxDivisions = 512;
  static constexpr size_t c_boxesPerCell = 4;
  static constexpr int c_maxCellsAcross = 8;

 private:
  struct CellSpan {
    int firstColumn = 0;
    int lastColumn = 0;
    int firstRow = 0;
    int lastRow = 0;
  };
  struct Item {
    Envelope box;
    int number = 0;
    /// The cells that hold it, in the grid that holds it. A search reports it only from the first of them that it
    /// looks at, so that a large box comes once and not once for each of its cells.
    CellSpan span;
    size_t level = 0;  ///< Of the grid that holds it, in m_levels.
  };

  /// One grid: `divisions` columns and as many rows, its cells by row and then column, holding indices into m_items.
  struct Level {
    int divisions = 1;
    double cellWidth = 0.0;
    double cellHeight = 0.0;
    std::vector<std::vector<int32_t>> cells;

    std::vector<int32_t>& Cell(int column, int row) { return cells[static_cast<size_t>(row) * divisions + column]; }
    const std::vector<int32_t>& Cell(int column, int row) const {
      return cells[static_cast<size_t>(row) * divisions + column];
    }
  };

  CellSpan SpanOf(const Level& level, const Envelope& box) const;
  /// Whether a search whose span is `span`, in the grid that holds `item`, looks at a cell that holds it.
  static bool SharesCell(const Item& item, const CellSpan& span);

  Envelope m_region;
  bool m_plain = false;
  std::vector<Level> m_levels;  ///< From the finest to a single cell.
  std::vector<Item> m_items;
};

}  // namespace pondra
