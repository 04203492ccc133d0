#include "raster/features/line_drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_neighbours.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "raster/features/segment_sweep.h"
#include "support/numeric.h"

namespace pondra {
namespace {

/// A band that rises by less than this share of a cell from line to line is flat.
constexpr double c_flatSlope = 1.0 / 3.0;

/// An edge that rises by less than this length from line to line is drawn level.
constexpr double c_levelRise = 0.01;

/// Keeps an edge that reaches the border of a cell exactly from staying in that cell for one more line.
constexpr double c_countdownMargin = 1e-6;

/// A lead-in of more lines than this, which only a segment reaching far beyond the map has, is not counted down line
/// by line: the edge is picked up a few rows before the window instead.
constexpr int64_t c_mostLinesCountedDown = 65536;

/// One edge of a band, followed from line to line from the segment's first line. A flat edge stays in one cell for many
/// lines, so they are counted down instead of being worked out one by one; which lines are worked out depends on where
/// the walk began, and a line that is counted down may keep a cell that the edge has just left.
class BandEdge {
 public:
  /// `offset` is the edge's distance from the segment across the sweep, and `origin` the start of the first cell there.
  BandEdge(const SegmentSweep& sweep, double offset, double origin)
      : m_sweep(sweep),
        m_offset(offset),
        m_origin(origin),
        m_rise((sweep.RunsBackwards() ? -sweep.slope : sweep.slope) * sweep.along.cellSize),
        m_isFlat(std::abs(m_rise / sweep.across.cellSize) < c_flatSlope),
        m_line(sweep.along.CellOf(sweep.start.x)) {
    if (m_isFlat) Locate();
  }

  /// The edge's cell in `line`, which lies at or beyond the line asked about last in the walking direction. The lines
  /// between are counted down as a walk through each of them would.
  int32_t CellAt(int32_t line) {
    if (!m_isFlat) return m_sweep.across.CellOf(EdgeAt(line));
    int64_t ahead = LinesAhead(line);
    if (ahead > c_mostLinesCountedDown && !IsLevel()) ahead = PickUpBefore(ahead);
    while (ahead > m_linesLeft) {
      ahead -= int64_t{m_linesLeft} + 1;
      Step(int64_t{m_linesLeft} + 1);
      Locate();
    }
    m_linesLeft -= static_cast<int32_t>(ahead);
    Step(ahead);
    return m_cell;
  }

 private:
  bool IsLevel() const { return std::abs(m_rise) < c_levelRise; }
  double EdgeAt(int32_t line) const { return m_sweep.CrossingAt(line) + m_offset; }
  int64_t LinesAhead(int32_t line) const {
    return m_sweep.RunsBackwards() ? int64_t{m_line} - line : int64_t{line} - m_line;
  }
  void Step(int64_t lines) { m_line = static_cast<int32_t>(m_sweep.RunsBackwards() ? m_line - lines : m_line + lines); }

  /// Works the edge's cell out afresh at the present line.
  void Locate() {
    const double edge = EdgeAt(m_line);
    m_cell = m_sweep.across.CellOf(edge);
    // A falling edge is drawn in the cell that it is heading for.
    if (m_rise < 0.0 && m_cell > INT32_MIN) --m_cell;
    const double border = m_cell * m_sweep.across.cellSize + m_origin;
    m_linesLeft = IsLevel() ? INT32_MAX : std::max(0, TruncateToInt((border - edge) / m_rise - c_countdownMargin));
  }

  /// Starts the edge afresh at the last line, `ahead` lines before the one asked for, from which it rises or falls by
  /// more than two cells up to that one, and gives the lines left. It crosses a border of its cells on the way, and
  /// from there on it is worked out at the lines at which a walk from the first line works it out: where it has passed
  /// the border of the cell that it is in, less the countdown's margin.
  int64_t PickUpBefore(int64_t ahead) {
    const double before = std::ceil(2.0 * m_sweep.across.cellSize / std::abs(m_rise)) + 2.0;
    if (!(before < static_cast<double>(ahead))) return ahead;
    Step(ahead - static_cast<int64_t>(before));
    Locate();
    return static_cast<int64_t>(before);
  }

  const SegmentSweep& m_sweep;
  double m_offset;
  double m_origin;
  double m_rise;  ///< From one line to the next, in the direction of the segment.
  bool m_isFlat;
  int32_t m_line;  ///< The line asked about last, at first the segment's first line.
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
  // The plain run walks every line of the segment, as far as `c_mostLinesCountedDown` beyond the window, so that one
  // that reaches far beyond the map cannot hold it up.
  const CellRange window = sweep.along.cells;
  const CellRange lines =
      IsPlainRun(eng) ? sweep.AllLines().ClippedTo({SaturateToInt32(int64_t{window.first} - c_mostLinesCountedDown),
                                                    SaturateToInt32(int64_t{window.last} + c_mostLinesCountedDown)})
                      : sweep.LinesInWindow();
  if (lines.Empty()) return;

  const double reach = sweep.BandReach(width);
  const double origin = sweep.InFrame(LowerLeft(eng.mapExtent())).y;
  BandEdge lower(sweep, -reach, origin);
  BandEdge upper(sweep, reach, origin);
  for (int64_t walked = 0; walked <= int64_t{lines.last} - lines.first; ++walked) {
    const auto line = static_cast<int32_t>(sweep.RunsBackwards() ? lines.last - walked : lines.first + walked);
    const CellRange cells{lower.CellAt(line), upper.CellAt(line)};
    // The writers would write nothing beyond the window.
    if (window.Contains(line)) AddCellRun(eng, brush, {sweep.kind, line, cells});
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
