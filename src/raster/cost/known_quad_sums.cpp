#include "raster/cost/known_quad_sums.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pondra {
namespace {

constexpr double c_unitRoundoff = std::numeric_limits<double>::epsilon() / 2.0;

/// The bounds are taken twice over, so that the rounding of their own sums and products cannot undo them.
constexpr double c_boundSafety = 2.0;

/// Lowers `least` to `value`; a value that is not a number makes it one for good, so that no bound is ever below it.
void Lower(double& least, double value) {
  if (!std::isnan(least) && !(value >= least)) least = value;
}

/// How far a coordinate, as a fractional cell, lies from the nearest value where its cell changes.
double DistanceToCellEdge(const RasterAxis& axis, double coordinate) {
  const double cell = std::abs(coordinate * axis.scale + axis.offset);
  return std::abs(cell - std::floor(cell) - 0.5);
}

}  // namespace

QuadSums* KnownQuadSums::Find(const QuadColumns& shape, CellRange columns) {
  // The one found after the last one found, then the others of the same columns from the last one found on, and round
  // to it: the characters of a label are scored in the same order in every trial, so the next character's
  // quadrilateral mostly covers the cells of the same one, or of the one found or kept after it the trial before.
  const size_t predicted = m_lastFound < m_kept.size() ? m_kept[m_lastFound].next : c_none;
  if (predicted < m_kept.size()) {
    Kept& kept = m_kept[predicted];
    if (kept.columns == columns && CoversSameCells(kept, shape)) {
      m_lastFound = predicted;
      return &kept.sums;
    }
  }
  const auto sameColumns = m_byColumns.find(ColumnsKey(columns));
  if (sameColumns == m_byColumns.end()) return nullptr;
  const std::vector<size_t>& entries = sameColumns->second;
  const auto from = std::lower_bound(entries.begin(), entries.end(), m_lastFound);
  const auto covers = [&](size_t index) { return index != predicted && CoversSameCells(m_kept[index], shape); };
  auto found = std::find_if(from, entries.end(), covers);
  if (found == entries.end()) {
    found = std::find_if(entries.begin(), from, covers);
    if (found == from) return nullptr;
  }
  if (m_lastFound < m_kept.size()) m_kept[m_lastFound].next = *found;
  m_lastFound = *found;
  return &m_kept[*found].sums;
}

void KnownQuadSums::Keep(const QuadColumns& shape, CellRange columns, const QuadSums& sums) {
  if (int64_t{columns.last} - columns.first >= c_maxOneByOneColumns) return;
  Kept kept{shape, columns, {}, {}, sums};
  if (shape.IsUpright()) {
    const std::optional<Interval> section = shape.SectionAt(shape.XRange().low);
    kept.uprightRows = m_context.rows.CellsOf(section->low, section->high);
  }
  if (m_lastFound < m_kept.size()) m_kept[m_lastFound].next = m_next;
  m_lastFound = m_next;
  if (m_kept.size() < c_maxKept) {
    m_kept.push_back(kept);
  } else {
    const auto replaced = m_byColumns.find(ColumnsKey(m_kept[m_next].columns));
    std::erase(replaced->second, m_next);
    if (replaced->second.empty()) m_byColumns.erase(replaced);
    m_kept[m_next] = kept;
  }
  std::vector<size_t>& entries = m_byColumns[ColumnsKey(columns)];
  entries.insert(std::lower_bound(entries.begin(), entries.end(), m_next), m_next);
  m_next = (m_next + 1) % c_maxKept;
}

bool KnownQuadSums::MarginsExceed(Kept& kept, double bends, double rows) const {
  if (!kept.margins) kept.margins = Margins{.nextColumn = kept.columns.first};
  Margins& margins = *kept.margins;
  // The sections as a scan takes them, one column at a time.
  for (; margins.nextColumn <= kept.columns.last; ++margins.nextColumn) {
    if (!(bends < margins.bends && rows < margins.rows)) return false;
    const double x = kept.shape.XRange().Clamp(m_context.columns.CentreOf(margins.nextColumn));
    Lower(margins.bends, kept.shape.BendDistance(x));
    const std::optional<Interval> section = kept.shape.SectionAt(x);
    Lower(margins.rows, DistanceToCellEdge(m_context.rows, section->low));
    Lower(margins.rows, DistanceToCellEdge(m_context.rows, section->high));
  }
  return bends < margins.bends && rows < margins.rows;
}

bool KnownQuadSums::CoversSameCells(Kept& kept, const QuadColumns& shape) const {
  if (kept.shape.IsUpright() || shape.IsUpright()) {
    if (!kept.shape.IsUpright() || !shape.IsUpright()) return false;
    const std::optional<Interval> section = shape.SectionAt(shape.XRange().low);
    return m_context.rows.CellsOf(section->low, section->high) == kept.uprightRows;
  }
  // The shift is at least as large as the move of the envelope, and is taken twice over like the bounds: a kept
  // quadrilateral far from this one is passed over before the shift is worked out. The margins of some of its columns
  // are no lower than those of all.
  if (kept.margins) {
    const Interval keptX = kept.shape.XRange();
    const Interval keptY = kept.shape.YRange();
    const double dx = std::max(std::abs(shape.XRange().low - keptX.low), std::abs(shape.XRange().high - keptX.high));
    const double dy = std::max(std::abs(shape.YRange().low - keptY.low), std::abs(shape.YRange().high - keptY.high));
    const double rowMove = dy * std::abs(m_context.rows.scale);
    if (!(c_boundSafety * dx < kept.margins->bends && c_boundSafety * rowMove < kept.margins->rows)) return false;
  }
  const std::optional<QuadColumns::SectionShift> shift = kept.shape.ShiftTo(shape);
  if (!shift) return false;
  // While no column's x passes a bend, each end of a section moves by no more than the shift; as a row it moves by
  // the shift times the scale, and the rounding of the row and of its nearest cell come on top. No margin is above
  // half a row.
  const double scale = std::abs(m_context.rows.scale);
  const double offset = std::abs(m_context.rows.offset);
  const double rounding = 16.0 * c_unitRoundoff * (scale * shift->magnitude + offset + 1.0);
  const double rowShift = c_boundSafety * (scale * shift->section + rounding);
  if (!(rowShift < 0.5)) return false;
  return MarginsExceed(kept, c_boundSafety * shift->bends, rowShift);
}

}  // namespace pondra
