#include "raster/features/line_drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/run/map_extent.h"
#include "engine/store/features/feature_neighbours.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "raster/features/segment_sweep.h"

namespace pondra {
namespace {

/// A band that rises by less than this share of a cell from line to line is flat.
constexpr double c_flatSlope = 1.0 / 3.0;

/// An edge that rises by less than this length from line to line is drawn level.
constexpr double c_levelRise = 0.01;

/// Keeps an edge that reaches the border of a cell exactly from staying in that cell for one more line.
constexpr double c_countdownMargin = 1e-6;

/// One edge of a band, followed from line to line. A flat edge stays in one cell for many lines, so they are counted
/// down instead of being worked out one by one.
class BandEdge {
 public:
  /// `offset` is the edge's distance from the segment across the sweep, and `origin` the start of the first cell there.
  BandEdge(const SegmentSweep& sweep, double offset, double origin)
      : m_sweep(sweep),
        m_offset(offset),
        m_origin(origin),
        m_rise((sweep.RunsBackwards() ? -sweep.slope : sweep.slope) * sweep.along.cellSize),
        m_isFlat(std::abs(m_rise / sweep.across.cellSize) < c_flatSlope) {
    // A level edge keeps the cell in which it starts, also when that lies outside the window.
    if (m_isFlat && IsLevel()) Locate(sweep.along.CellOf(sweep.start.x));
  }

  /// The edge's cell in `line`, which must follow the line that was asked about last.
  int32_t CellAt(int32_t line) {
    if (!m_isFlat) return m_sweep.across.CellOf(EdgeAt(line));
    if (m_linesLeft > 0) {
      --m_linesLeft;
    } else {
      Locate(line);
    }
    return m_cell;
  }

 private:
  bool IsLevel() const { return std::abs(m_rise) < c_levelRise; }
  double EdgeAt(int32_t line) const { return m_sweep.CrossingAt(line) + m_offset; }

  void Locate(int32_t line) {
    const double edge = EdgeAt(line);
    m_cell = m_sweep.across.CellOf(edge);
    // A falling edge is drawn in the cell that it is heading for.
    if (m_rise < 0.0 && m_cell > INT32_MIN) --m_cell;
    const double border = m_cell * m_sweep.across.cellSize + m_origin;
    m_linesLeft = IsLevel() ? INT32_MAX : TruncateToInt((border - edge) / m_rise - c_countdownMargin);
  }

  const SegmentSweep& m_sweep;
  double m_offset;
  double m_origin;
  double m_rise;  ///< From one line to the next, in the direction of the segment.
  bool m_isFlat;
  int32_t m_cell = 0;
  int32_t m_linesLeft = 0;
};

bool HasOutlineToDraw(const Eng& eng, int iftr) {
  return IsLineKind(FeatureKind(eng, iftr)) || iprm_rb_ftr_sym(eng, iftr) > 0;
}

}  // namespace

void WriteSegmentBand(Eng& eng, const Segment& segment, double width, CellBrush brush) {
  if (segment.start == segment.end) return;
  const SegmentSweep sweep(eng.rasterWindow(), segment);
  const CellRange lines = sweep.LinesInWindow();
  if (lines.Empty()) return;

  const double reach = sweep.BandReach(width);
  const double origin = sweep.InFrame(LowerLeft(eng.mapExtent())).y;
  BandEdge lower(sweep, -reach, origin);
  BandEdge upper(sweep, reach, origin);
  for (int32_t walked = 0; walked <= lines.last - lines.first; ++walked) {
    const int32_t line = sweep.RunsBackwards() ? lines.last - walked : lines.first + walked;
    AddCellRun(eng, brush, {sweep.kind, line, {lower.CellAt(line), upper.CellAt(line)}});
  }
}

void RasterisePolyline(Eng& eng, int iftr, CellBrush brush) {
  if (!HasOutlineToDraw(eng, iftr)) return;
  const double width = rprm_rb_ftr_sym_wid(eng, iftr);
  const int32_t numVertices = FeaturePointCount(eng, iftr);
  for (int segment = 1; segment < numVertices; ++segment) {
    WriteSegmentBand(eng, FeatureSegment(eng, iftr, segment), width, brush);
  }
}

void RasteriseSharedAreaBoundary(Eng& eng, int iftr, int32_t weight) {
  if (!HasOutlineToDraw(eng, iftr)) return;
  const double width = rprm_rb_ftr_sym_wid(eng, iftr);
  const int32_t numVertices = FeaturePointCount(eng, iftr);
  SharedEdgeSearch search{.first = 1, .last = FeatureCount(eng)};
  for (int segment = 1; segment < numVertices; ++segment) {
    Segment edge = FeatureSegment(eng, iftr, segment);
    if (edge.start == edge.end) continue;
    const SharedEdge shared = FindAreaSharingEdge(eng, iftr, segment, search);
    if (shared == SharedEdge::None) continue;
    // The cells of a band depend on its direction, and these must be the very cells that the neighbour wrote.
    if (shared == SharedEdge::OppositeDirection) std::swap(edge.start, edge.end);
    WriteSegmentBand(eng, edge, width, {weight});
  }
}

}  // namespace pondra
