#include "model/features/area/ridge_points.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/path/polyline.h"
#include "geometry/ring.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int c_numGridCells = 10000;

/// A cell with this many ridge cells around it would thicken the ridge instead of extending it.
constexpr int c_crowdedNeighbourhood = 3;

struct Cell {
  int column = 0;
  int row = 0;

  friend Cell operator+(Cell a, Cell b) { return {a.column + b.column, a.row + b.row}; }
  friend Cell operator-(Cell a, Cell b) { return {a.column - b.column, a.row - b.row}; }
};

/// Clockwise from the top.
constexpr std::array<Cell, 8> c_neighbourSteps{{{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

/// With an odd number of cells, the axis of a symmetric area runs through their centres.
int OddAtMost(int count) { return count % 2 == 0 ? count - 1 : count; }

/// The distance from the centre of each cell to an outline, 0 outside it. A border of empty cells gives every cell
/// eight neighbours.
class AreaDistanceGrid {
 public:
  explicit AreaDistanceGrid(const Polyline& outline) : m_extent(outline.Envelope()) {
    const double rowsForSquareCells = std::sqrt(EnvelopeHeight(m_extent) * c_numGridCells / EnvelopeWidth(m_extent));
    const int numRows = std::clamp(TruncateToInt(rowsForSquareCells), 1, c_numGridCells);
    m_numColumns = OddAtMost(c_numGridCells / numRows);
    m_numRows = OddAtMost(numRows);
    m_cells.resize(static_cast<size_t>(m_numColumns + 2) * (m_numRows + 2));
    MeasureDepths(outline);
  }

  std::vector<RidgePoint> GrowRidge() {
    std::vector<RidgePoint> ridge;
    std::vector<Cell> candidates{m_deepest};  // In the order in which the ridge met them, which settles ties.
    while (!candidates.empty()) {
      const Cell next = std::ranges::max(candidates, {}, [this](Cell cell) { return Depth(cell); });
      m_cells[IndexOf(next)].isVisited = true;
      ridge.push_back({Centre(next), Depth(next)});
      for (const Cell step : c_neighbourSteps) {
        if (IsRidgeCell(next + step)) candidates.push_back(next + step);
      }
      std::erase_if(candidates, [this](Cell cell) { return IsVisited(cell) || IsCrowded(cell); });
    }
    return ridge;
  }

 private:
  struct CellState {
    double depth = 0.0;
    bool isVisited = false;
  };

  size_t IndexOf(Cell cell) const { return static_cast<size_t>(cell.column + 1) * (m_numRows + 2) + (cell.row + 1); }
  double Depth(Cell cell) const { return m_cells[IndexOf(cell)].depth; }
  bool IsVisited(Cell cell) const { return m_cells[IndexOf(cell)].isVisited; }

  Point2D Centre(Cell cell) const {
    return {m_extent.xmin + (cell.column + 0.5) * EnvelopeWidth(m_extent) / m_numColumns,
            m_extent.ymin + (cell.row + 0.5) * EnvelopeHeight(m_extent) / m_numRows};
  }

  void MeasureDepths(const Polyline& outline) {
    for (int column = 0; column < m_numColumns; ++column) {
      for (int row = 0; row < m_numRows; ++row) {
        const Cell cell{column, row};
        const Point2D centre = Centre(cell);
        if (LocatePointInRing(centre, outline) == RingLocation::Outside) continue;
        m_cells[IndexOf(cell)].depth = PointDistance(centre, outline.NearestPoint(centre));
        if (Depth(cell) > Depth(m_deepest)) m_deepest = cell;
      }
    }
  }

  /// Whether the cell is deeper than both its neighbours along one of the lines through it.
  bool IsRidgeCell(Cell cell) const {
    const double depth = Depth(cell);
    return depth > 0.0 && std::ranges::any_of(c_neighbourSteps, [&](Cell step) {
             return depth > Depth(cell + step) && depth > Depth(cell - step);
           });
  }

  bool IsCrowded(Cell cell) const {
    return std::ranges::count_if(c_neighbourSteps, [&](Cell step) { return IsVisited(cell + step); }) >=
           c_crowdedNeighbourhood;
  }

  Envelope m_extent;
  int m_numColumns = 0;
  int m_numRows = 0;
  std::vector<CellState> m_cells;
  Cell m_deepest;
};

}  // namespace

std::vector<RidgePoint> FindRidgePoints(const Polyline& outline) {
  const bool hasArea = EnvelopeWidth(outline.Envelope()) > 0.0 && EnvelopeHeight(outline.Envelope()) > 0.0;
  if (!hasArea) return {};
  return AreaDistanceGrid(outline).GrowRidge();
}

}  // namespace pondra
