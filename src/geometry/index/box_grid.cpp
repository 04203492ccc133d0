#include "geometry/index/box_grid.h"

#include <algorithm>
#include <cmath>

namespace pondra {
namespace {

/// The cell of `value` along one axis, from 0; values beyond the region fall in the first or the last cell.
int DivisionOf(double value, double low, double cellSize, int divisions) {
  if (!(cellSize > 0.0)) return 0;
  const double cell = std::floor((value - low) / cellSize);
  if (!(cell >= 0.0)) return 0;
  return cell >= divisions - 1 ? divisions - 1 : static_cast<int>(cell);
}

}  // namespace

BoxGrid::BoxGrid(const Envelope& region, size_t expectedCount) : m_region(region) {
  const double wanted = std::sqrt(static_cast<double>(expectedCount) / c_boxesPerCell);
  m_divisions = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(c_maxDivisions)));
  m_cellWidth = EnvelopeWidth(region) / m_divisions;
  m_cellHeight = EnvelopeHeight(region) / m_divisions;
  m_cells.resize(static_cast<size_t>(m_divisions) * m_divisions);
}

int BoxGrid::ColumnOf(double x) const { return DivisionOf(x, m_region.xmin, m_cellWidth, m_divisions); }

int BoxGrid::RowOf(double y) const { return DivisionOf(y, m_region.ymin, m_cellHeight, m_divisions); }

BoxGrid::CellSpan BoxGrid::SpanOf(const Envelope& box) const {
  // Corners the wrong way round still overlap what lies between them.
  const int low = ColumnOf(box.xmin);
  const int high = ColumnOf(box.xmax);
  const int bottom = RowOf(box.ymin);
  const int top = RowOf(box.ymax);
  return {std::min(low, high), std::max(low, high), std::min(bottom, top), std::max(bottom, top)};
}

void BoxGrid::Insert(const Envelope& box, int number) {
  const auto index = static_cast<int32_t>(m_items.size());
  m_items.push_back({box, number});
  const CellSpan span = SpanOf(box);
  if (span.lastColumn - span.firstColumn >= c_maxCellsAcross || span.lastRow - span.firstRow >= c_maxCellsAcross) {
    m_large.push_back(index);
    return;
  }
  for (int row = span.firstRow; row <= span.lastRow; ++row) {
    for (int column = span.firstColumn; column <= span.lastColumn; ++column) Cell(column, row).push_back(index);
  }
}

void BoxGrid::Query(const Envelope& box, std::vector<int>& found) const {
  const auto take = [&](int32_t index) {
    const Item& item = m_items[index];
    if (!EnvelopesDisjoint(item.box, box)) found.push_back(item.number);
  };
  std::ranges::for_each(m_large, take);
  const CellSpan span = SpanOf(box);
  for (int row = span.firstRow; row <= span.lastRow; ++row) {
    for (int column = span.firstColumn; column <= span.lastColumn; ++column)
      std::ranges::for_each(Cell(column, row), take);
  }
}

}  // namespace pondra
