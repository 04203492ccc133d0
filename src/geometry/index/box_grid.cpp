/*
 * Files each box under a range of cells in one of several grids, from fine to coarse, and answers
 * a search by walking the matching cells of every grid. Filing and searching turn coordinates into
 * cells through the same function, so boxes that overlap meet in a cell. Cells hold only indices
 * into the shared item list, and a test of the boxes themselves decides.
 */
#include "geometry/index/box_grid.h"

#include <algorithm>
#include <cmath>

namespace pondra {
namespace {

/// The cell of `value` along one axis, from 0; values beyond the region fall in the first or the last cell.
int DivisionOf(double value, double low, double cellSize, int divisions) {
  if (!(cellSize > 0.0)) return 0;
  const double cell = std::floor((value - low) / cellSize);
  // Written as a negation so that NaN, which fails every comparison, also lands in cell 0.
  if (!(cell >= 0.0)) return 0;
  // Compared as floating point before the cast, because casting a value too large for int is
  // undefined.
  return cell >= divisions - 1 ? divisions - 1 : static_cast<int>(cell);
}

}  // namespace

BoxGrid::BoxGrid(const Envelope& region, size_t expectedCount, bool plain) : m_region(region), m_plain(plain) {
  const double wanted = std::sqrt(static_cast<double>(expectedCount) / c_boxesPerCell);
  // For 10000 expected boxes, `wanted` is sqrt(10000 / 4) = 50, and the levels get 50, 6 and 1
  // divisions. The lower bound covers an expected count of zero.
  int divisions = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(c_maxDivisions)));
  while (true) {
    Level& level = m_levels.emplace_back();
    level.divisions = divisions;
    level.cellWidth = EnvelopeWidth(region) / divisions;
    level.cellHeight = EnvelopeHeight(region) / divisions;
    level.cells.resize(static_cast<size_t>(divisions) * divisions);
    if (divisions == 1) break;
    divisions = std::max(1, divisions / c_maxCellsAcross);
  }
}

BoxGrid::CellSpan BoxGrid::SpanOf(const Level& level, const Envelope& box) const {
  const auto column = [&](double x) { return DivisionOf(x, m_region.xmin, level.cellWidth, level.divisions); };
  const auto row = [&](double y) { return DivisionOf(y, m_region.ymin, level.cellHeight, level.divisions); };
  // Corners the wrong way round still overlap what lies between them.
  const int low = column(box.xmin);
  const int high = column(box.xmax);
  const int bottom = row(box.ymin);
  const int top = row(box.ymax);
  return {std::min(low, high), std::max(low, high), std::min(bottom, top), std::max(bottom, top)};
}

int32_t BoxGrid::Insert(const Envelope& box, int number) {
  const auto index = static_cast<int32_t>(m_items.size());
  for (size_t place = 0; place < m_levels.size(); ++place) {
    Level& level = m_levels[place];
    const CellSpan span = SpanOf(level, box);
    // Both ends count, so columns 3 to 10 still fit, and a box takes at most 64 cells. In the last
    // level, a single cell, every box fits.
    const bool fits =
        span.lastColumn - span.firstColumn < c_maxCellsAcross && span.lastRow - span.firstRow < c_maxCellsAcross;
    if (!fits && &level != &m_levels.back()) continue;
    m_items.push_back({box, number, span, place});
    for (int row = span.firstRow; row <= span.lastRow; ++row) {
      for (int column = span.firstColumn; column <= span.lastColumn; ++column) level.Cell(column, row).push_back(index);
    }
    return index;
  }
  return index;
}

void BoxGrid::Query(const Envelope& box, std::vector<int>& found) const {
  if (m_plain) {
    for (const Item& item : m_items) {
      if (!EnvelopesDisjoint(item.box, box)) found.push_back(item.number);
    }
    return;
  }
  for (const Level& level : m_levels) {
    const CellSpan span = SpanOf(level, box);
    for (int row = span.firstRow; row <= span.lastRow; ++row) {
      for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
        for (const int32_t index : level.Cell(column, row)) {
          const Item& item = m_items[index];
          // An item in columns 2 to 5 and a search over columns 4 to 9 share columns 4 and 5; only
          // column 4, the larger of the two first ones, passes. Rows work likewise.
          const bool firstLookedAt = column == std::max(item.span.firstColumn, span.firstColumn) &&
                                     row == std::max(item.span.firstRow, span.firstRow);
          if (firstLookedAt && !EnvelopesDisjoint(item.box, box)) found.push_back(item.number);
        }
      }
    }
  }
}

bool BoxGrid::Finds(int32_t item, const Envelope& box) const {
  // A search looks at the cells of its span, and reports an item from the first of them that holds it.
  const Item& filed = m_items[static_cast<size_t>(item)];
  if (m_plain) return !EnvelopesDisjoint(filed.box, box);
  // The span must be taken in the level where the item was filed, since cell numbers of different
  // levels do not compare.
  return SharesCell(filed, SpanOf(m_levels[filed.level], box)) && !EnvelopesDisjoint(filed.box, box);
}

bool BoxGrid::SharesCell(const Item& item, const CellSpan& span) {
  return item.span.firstColumn <= span.lastColumn && span.firstColumn <= item.span.lastColumn &&
         item.span.firstRow <= span.lastRow && span.firstRow <= item.span.lastRow;
}

}  // namespace pondra
