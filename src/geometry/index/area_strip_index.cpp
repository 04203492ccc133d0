#include "geometry/index/area_strip_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "geometry/box_perimeter.h"
#include "geometry/path/path.h"
#include "geometry/path/polyline.h"
#include "geometry/ring.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int c_minStrips = 2;

/// About so many edges fall into each strip, besides those that cross it.
constexpr int c_edgesPerStrip = 2;

/// The grid has about so many cells for each edge, and no more than so many columns or rows.
constexpr int c_cellsPerEdge = 16;
constexpr int c_maxCellsPerSide = 256;

/// Rings that would mark more cells than this, for each cell of the grid, go without one.
constexpr int c_maxMarksPerCell = 4;

/// How far around an edge the cells count as near it, relative to the size of the coordinates. The sign of a cross
/// product that the ray test takes is in doubt only a few units in the last place of them from the edge.
constexpr double c_nearEdgeMargin = 1e-9;

/// Beyond this size of coordinates, or below this size of the products that tell on which side of an edge a point lies,
/// the sides are not told for certain.
constexpr double c_largestClearedCoordinate = 1e150;
constexpr double c_smallestClearedProduct = 1e-280;

}  // namespace

template <class Visit>
void AreaStripIndex::ForEachEdge(const Path& outerRing, std::span<const Polyline> holes, Visit visit) {
  for (int end = 1; end < outerRing.count(); ++end) visit(Edge{outerRing.Vertex(end - 1), outerRing.Vertex(end)});
  for (const Polyline& hole : holes) {
    for (int end = 1; end < hole.Size(); ++end) visit(Edge{hole[end - 1], hole[end]});
  }
}

void AreaStripIndex::Build(const Path& outerRing, std::span<const Polyline> holes, const Envelope& extent, bool plain,
                           EdgePoints edgePoints) {
  m_edgePoints = edgePoints;
  m_edges.clear();
  m_strips.clear();
  m_cells.numColumns = 0;
  m_cells.numRows = 0;
  m_cells.states.clear();
  m_envelope = extent;
  m_edgesBounded = false;
  if (extent.xmin >= extent.xmax || extent.ymin >= extent.ymax) return;

  double magnitude =
      std::max({std::abs(extent.xmin), std::abs(extent.xmax), std::abs(extent.ymin), std::abs(extent.ymax)});
  bool closed = outerRing.count() >= 2 && outerRing.Vertex(0) == outerRing.Vertex(outerRing.count() - 1);
  for (const Polyline& hole : holes) closed = closed && hole.Size() >= 2 && hole[0] == hole[hole.Size() - 1];
  ForEachEdge(outerRing, holes, [&](const Edge& edge) {
    magnitude =
        std::max({magnitude, std::abs(edge.from.x), std::abs(edge.from.y), std::abs(edge.to.x), std::abs(edge.to.y)});
  });
  // Also false where a coordinate is not a number.
  m_edgesBounded = !plain && closed && magnitude <= c_largestClearedCoordinate;
  m_edgeMagnitude = magnitude;

  BuildStrips(outerRing, holes, plain);
  if (!plain) BuildCells(outerRing, holes);
}

void AreaStripIndex::BuildStrips(const Path& outerRing, std::span<const Polyline> holes, bool plain) {
  // Narrow strips make short lists, but an edge is listed in each strip that it passes: no more strips than keep the
  // lists together at about twice the edges, however often the rings wander to and fro across the area.
  const double width = EnvelopeWidth(m_envelope);
  int numEdges = 0;
  double travel = 0.0;  // how far the rings go along x, in widths of the area
  ForEachEdge(outerRing, holes, [&](const Edge& edge) {
    ++numEdges;
    travel += std::abs(edge.to.x - edge.from.x) / width;
  });
  const double fewEnoughStrips = travel > 0.0 ? numEdges / travel : numEdges;
  const double manyStrips = static_cast<double>(numEdges) / c_edgesPerStrip;
  const int numStrips = plain ? 1 : std::max(TruncateToInt(std::min(manyStrips, fewEnoughStrips)), c_minStrips);
  m_stripsPerUnit = numStrips / width;
  m_strips.assign(numStrips + 1, AreaStrip{.ylo = m_envelope.ymax, .yhi = m_envelope.ymin, .firstEdge = 0});

  // The edges are counted into their strips first, and then copied to where each strip's list begins.
  std::vector<size_t> numInStrip(numStrips, 0);
  const auto stripsOf = [&](const Edge& edge) {
    const auto [left, right] = std::minmax(edge.from.x, edge.to.x);
    return std::pair{StripOfX(left), StripOfX(right)};
  };
  ForEachEdge(outerRing, holes, [&](const Edge& edge) {
    const auto [first, last] = stripsOf(edge);
    for (size_t strip = first; strip <= last; ++strip) ++numInStrip[strip];
  });
  size_t total = 0;
  for (int strip = 0; strip < numStrips; ++strip) {
    m_strips[strip].firstEdge = total;
    total += numInStrip[strip];
  }
  m_strips[numStrips].firstEdge = total;
  m_edges.resize(total);

  std::vector<size_t> next(numStrips);
  for (int strip = 0; strip < numStrips; ++strip) next[strip] = m_strips[strip].firstEdge;
  ForEachEdge(outerRing, holes, [&](const Edge& edge) {
    const auto [bottom, top] = std::minmax(edge.from.y, edge.to.y);
    const auto [first, last] = stripsOf(edge);
    for (size_t strip = first; strip <= last; ++strip) {
      m_edges[next[strip]++] = edge;
      m_strips[strip].ylo = std::min(m_strips[strip].ylo, bottom);
      m_strips[strip].yhi = std::max(m_strips[strip].yhi, top);
    }
  });
}

// A cell that no edge comes near lies wholly inside the area or wholly outside it, and so does every run of such cells
// along a row: the ray test gives the same answer throughout, which is therefore taken once, at one point of the run.
void AreaStripIndex::BuildCells(const Path& outerRing, std::span<const Polyline> holes) {
  const double width = EnvelopeWidth(m_envelope);
  const double height = EnvelopeHeight(m_envelope);
  int numEdges = 0;
  double magnitude = std::max(
      {std::abs(m_envelope.xmin), std::abs(m_envelope.xmax), std::abs(m_envelope.ymin), std::abs(m_envelope.ymax)});
  ForEachEdge(outerRing, holes, [&](const Edge& edge) {
    ++numEdges;
    magnitude =
        std::max({magnitude, std::abs(edge.from.x), std::abs(edge.from.y), std::abs(edge.to.x), std::abs(edge.to.y)});
  });
  const double numCells = static_cast<double>(c_cellsPerEdge) * numEdges;
  CellGrid& grid = m_cells;
  grid.numColumns = std::clamp(TruncateToInt(std::sqrt(numCells * width / height)), 1, c_maxCellsPerSide);
  grid.numRows = std::clamp(TruncateToInt(numCells / grid.numColumns), 1, c_maxCellsPerSide);
  grid.columnsPerUnit = grid.numColumns / width;
  grid.rowsPerUnit = grid.numRows / height;

  const double margin = c_nearEdgeMargin * (magnitude + width + height);
  struct CellSpan {
    int firstColumn, lastColumn, firstRow, lastRow;
  };
  const auto cellsNear = [&](const Edge& edge) {
    const auto [left, right] = std::minmax(edge.from.x, edge.to.x);
    const auto [bottom, top] = std::minmax(edge.from.y, edge.to.y);
    return CellSpan{ColumnOfX(left - margin), ColumnOfX(right + margin), RowOfY(bottom - margin), RowOfY(top + margin)};
  };
  int64_t numMarks = 0;
  ForEachEdge(outerRing, holes, [&](const Edge& edge) {
    const CellSpan span = cellsNear(edge);
    numMarks += int64_t{span.lastColumn - span.firstColumn + 1} * (span.lastRow - span.firstRow + 1);
  });
  const int64_t numGridCells = int64_t{grid.numColumns} * grid.numRows;
  if (numMarks > c_maxMarksPerCell * numGridCells) {
    grid.numColumns = 0;
    grid.numRows = 0;
    return;
  }

  grid.states.assign(numGridCells, CellState::Outside);
  const auto stateAt = [&](int column, int row) -> CellState& { return grid.states[row * grid.numColumns + column]; };
  ForEachEdge(outerRing, holes, [&](const Edge& edge) {
    const CellSpan span = cellsNear(edge);
    for (int row = span.firstRow; row <= span.lastRow; ++row) {
      for (int column = span.firstColumn; column <= span.lastColumn; ++column)
        stateAt(column, row) = CellState::NearEdge;
    }
  });

  for (int row = 0; row < grid.numRows; ++row) {
    const double y = m_envelope.ymin + (row + 0.5) / grid.rowsPerUnit;
    for (int first = 0; first < grid.numColumns; ++first) {
      if (stateAt(first, row) == CellState::NearEdge) continue;
      int last = first;
      while (last + 1 < grid.numColumns && stateAt(last + 1, row) != CellState::NearEdge) ++last;

      const int middle = (first + last) / 2;
      const Point2D probe{m_envelope.xmin + (middle + 0.5) / grid.columnsPerUnit, y};
      // Rounding may put the probe into another cell, where it would not speak for this run.
      const int probeColumn = ColumnOfX(probe.x);
      const bool speaksForRun = EnvelopeContainsPoint(m_envelope, probe) && probeColumn >= first &&
                                probeColumn <= last && RowOfY(probe.y) == row;
      const CellState state = !speaksForRun               ? CellState::NearEdge
                              : StripsContainPoint(probe) ? CellState::Inside
                                                          : CellState::Outside;
      for (int column = first; column <= last; ++column) stateAt(column, row) = state;
      first = last;
    }
  }
}

bool AreaStripIndex::GridContainsEnvelope(const Envelope& box) const {
  if (m_strips.empty() || m_cells.numColumns == 0 || !EnvelopeIsValid(box) ||
      !EnvelopeContainsEnvelope(m_envelope, box)) {
    return false;
  }
  // The cell of a coordinate never lies before that of a smaller one, so every point of the box looks up one of these.
  const int firstColumn = ColumnOfX(box.xmin);
  const int lastColumn = ColumnOfX(box.xmax);
  const int lastRow = RowOfY(box.ymax);
  for (int row = RowOfY(box.ymin); row <= lastRow; ++row) {
    const auto rowStates = m_cells.states.begin() + row * m_cells.numColumns;
    if (!std::all_of(rowStates + firstColumn, rowStates + lastColumn + 1,
                     [](CellState state) { return state == CellState::Inside; })) {
      return false;
    }
  }
  return true;
}

// Between two points of a box that no edge passes, the ray test counts edges above them alike: an edge whose span of x
// holds one point's and not the other's ends at a vertex between them, where another edge of the closed ring takes its
// place. Each edge is kept further from the box than rounding can move the sign of a cross product: by the margin of
// the grid, taken of the box's coordinates too, either clear of its box, or with the whole box on one side of its line.
bool AreaStripIndex::IsBoxClearOfEdges(const Envelope& box) const {
  if (m_strips.empty() || !m_edgesBounded || !EnvelopeIsValid(box)) return false;
  const double boxMagnitude =
      std::max({std::abs(box.xmin), std::abs(box.xmax), std::abs(box.ymin), std::abs(box.ymax)});
  if (!(boxMagnitude <= c_largestClearedCoordinate)) return false;
  const double margin = c_nearEdgeMargin * (m_edgeMagnitude + EnvelopeWidth(m_envelope) + EnvelopeHeight(m_envelope) +
                                            boxMagnitude + EnvelopeWidth(box) + EnvelopeHeight(box));
  const std::array<Point2D, c_numBoxSides> corners{
      {{box.xmin, box.ymin}, {box.xmax, box.ymin}, {box.xmax, box.ymax}, {box.xmin, box.ymax}}};
  const auto isClear = [&](const Edge& edge) {
    const auto [left, right] = std::minmax(edge.from.x, edge.to.x);
    const auto [bottom, top] = std::minmax(edge.from.y, edge.to.y);
    if (left > box.xmax + margin || right < box.xmin - margin) return true;
    const Point2D along = edge.to - edge.from;
    // A point in the span of x beside the edge's box lies that far from it along y.
    const bool besideInY = bottom > box.ymax + margin || top < box.ymin - margin;
    if (besideInY) return along.x == 0.0 || std::abs(along.x) * margin >= c_smallestClearedProduct;
    // The coordinates are small enough that the squares cannot overflow.
    const double length = std::sqrt(along.x * along.x + along.y * along.y);
    const double least = margin * length;
    if (!(least >= c_smallestClearedProduct)) return false;
    int below = 0;
    int above = 0;
    for (const Point2D corner : corners) {
      const double cross = CrossOfDifferences(edge.from, edge.to, corner);
      below += cross < -least;
      above += cross > least;
    }
    return below == c_numBoxSides || above == c_numBoxSides;
  };
  const size_t first = StripOfX(box.xmin - margin);
  const size_t last = StripOfX(box.xmax + margin);
  const std::span<const Edge> edges(m_edges.begin() + m_strips[first].firstEdge,
                                    m_edges.begin() + m_strips[last + 1].firstEdge);
  return std::ranges::all_of(edges, isClear);
}

bool AreaStripIndex::StripsContainPoint(Point2D point) const {
  const size_t stripIndex = StripOfX(point.x);
  const AreaStrip& strip = m_strips[stripIndex];
  if (!InClosedRange(point.y, strip.ylo, strip.yhi)) return false;

  const std::span<const Edge> edges(m_edges.begin() + strip.firstEdge,
                                    m_edges.begin() + m_strips[stripIndex + 1].firstEdge);
  if (m_edgePoints == EdgePoints::AsRingTest) return RingTestContainsPoint(point, edges);

  // The point lies in the area when it lies on an edge, or below an odd number of them.
  bool inside = false;
  for (const Edge& edge : edges) {
    // Only an edge whose span of x holds the point's can touch the point or pass above it.
    const auto [left, right] = std::minmax(edge.from.x, edge.to.x);
    if (point.x < left || point.x > right) continue;

    if (PointOrientation(edge.from, edge.to, point) == 0) {
      const auto [bottom, top] = std::minmax(edge.from.y, edge.to.y);
      if (InClosedRange(point.y, bottom, top)) return true;
    } else if (EdgePassesAbove(edge.from, edge.to, point)) {
      inside = !inside;
    }
  }
  return inside;
}

// The strip holds every edge whose span of x holds the point's, which are all that can end at the point or cross
// either ray.
bool AreaStripIndex::RingTestContainsPoint(Point2D point, std::span<const Edge> edges) {
  bool oddAbove = false;
  bool oddBelow = false;
  for (const Edge& edge : edges) {
    const auto [left, right] = std::minmax(edge.from.x, edge.to.x);
    if (point.x < left || point.x > right) continue;
    if (edge.from == point || edge.to == point) return true;
    oddAbove ^= EdgePassesAbove(edge.from, edge.to, point);
    // The ray down, as the rings' test casts it: the ray up in the plane turned half a turn.
    oddBelow ^= EdgePassesAbove(-edge.from, -edge.to, -point);
  }
  // The rays agree inside and outside, and disagree on an edge.
  return oddAbove || oddBelow;
}

size_t AreaStripIndex::StripOfX(double x) const {
  const int numStrips = static_cast<int>(m_strips.size()) - 1;
  return std::clamp(TruncateToInt((x - m_envelope.xmin) * m_stripsPerUnit), 0, numStrips - 1);
}

}  // namespace pondra
