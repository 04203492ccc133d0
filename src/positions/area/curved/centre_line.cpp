/*
 * Builds the line that curved or level text can follow through an area, by walking outwards over
 * the local grid from a given cell. The line lives in a shared working slot that each trace starts
 * afresh, so it has to be used before the next trace. The two curved ways walk to one side,
 * reverse the line and walk to the other, which makes one continuous line through the start cell.
 * The ridge trace also returns where the outline lies beyond each end, and the trimming uses these
 * points to balance the two ends.
 */
#include "positions/area/curved/centre_line.h"

#include <algorithm>
#include <cmath>

#include "engine/eng.h"
#include "engine/paths/working_path_state.h"
#include "engine/records/current_label_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "geometry/angle.h"
#include "geometry/path/polyline.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/area/local_grid_queries.h"

namespace pondra {
namespace {

/// Steps from one column to the next.
constexpr int c_leftwards = -1;
constexpr int c_rightwards = 1;

constexpr int c_maxGraticulePointsPerCell = 10;

/// The ridge ends where the area is thinner than its height divided by this.
constexpr int c_narrowsDivisor = 5;

/// The ends of a ridge need keep no farther from the outline than this share of the area's longer side.
constexpr double c_maxClearanceShare = 0.1;

constexpr int c_leastPointsToTrim = 4;

Polyline& StartCentreLine(Eng& eng, GridCell cell) {
  Polyline& line = eng.workingPaths().slots[c_centreLineSlot];
  line.AssignRepeated(1, eng.localAreaGrid().CentreOf(cell));
  return line;
}

// The walk stops at these columns, because its next step would look at a cell outside the window.
bool IsBorderColumn(const CellRect& window, int column) {
  return column == window.firstColumn || column == window.lastColumn;
}

/// Appends points half a cell apart, until the graticule leaves the area.
void TraceGraticuleInArea(const Eng& eng, int ilab, GridCell start, int direction, Polyline& line) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  const double step = direction * grid.cellWidth * 0.5;
  // Each step moves half a cell in x, so the trace leaves the window by itself; this limit is a
  // second stop. It counts the whole line, including the side traced earlier.
  const int maxPoints = c_maxGraticulePointsPerCell * LocalRasterCellCount(eng);
  Point2D point = grid.CentreOf(start);
  while (line.Size() <= maxPoints) {
    // Angles half a turn apart mean the same line, so the direction comes from the sign of the
    // step alone. At a quarter turn the tangent has no usable value, and the trace ends there.
    const double angle = WrapDouble(LabelGraticuleAngle(eng, ilab, point), c_halfTurnDegrees);
    if (angle == c_quarterTurnDegrees) return;

    // At 45 degrees and a cell width of 2, a leftward step adds (-1, -1) and a rightward one (1,
    // 1), so both sides lie on the same slope.
    point += Point2D{step, std::tan(ToRadians(angle)) * step};
    const GridCell cell = grid.CellOf(point);
    // The window is tested first, as the cell may not be looked up in the grid outside it.
    if (!grid.window.Contains(cell.column, cell.row) || grid.layers[cell] == 0) return;
    line.Append(point);
  }
}

/// The nearest cell of the outline that lies above, below or ahead of the end of a ridge.
Point2D CentreLineEndPoint(const Eng& eng, GridCell end, int direction) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  if (grid.work[end] == 0) return {};

  // Measured in cells, not in map units, and left squared because only the order matters.
  const auto distanceSquared = [&](GridCell cell) {
    return (cell.column - end.column) * (cell.column - end.column) + (cell.row - end.row) * (cell.row - end.row);
  };
  const CellRange ownRun = SetCellRunAround(eng, end);
  GridCell nearest{end.column, ownRun.last};
  const auto consider = [&](GridCell cell) {
    if (distanceSquared(cell) < distanceSquared(nearest)) nearest = cell;
  };
  consider({end.column, ownRun.first});

  // Columns farther ahead than this cannot hold a nearer cell, as their column distance alone is
  // greater. With the end in row 10 and a run from 6 to 13, the nearest edge is 3 rows off, so
  // only 3 columns ahead are searched.
  const int reach = std::abs(nearest.row - end.row);
  for (int steps = 0; steps <= reach; ++steps) {
    const GridCell ahead{end.column + steps * direction, end.row};
    const CellRange run = SetCellRunAround(eng, ahead);
    consider({ahead.column, run.first});
    consider({ahead.column, run.last});
    if (grid.work[ahead] == 0) {
      // The outline lies in the last filled cell, one step back from the empty one.
      consider({ahead.column - direction, ahead.row});
      break;
    }
    if (IsBorderColumn(grid.window, ahead.column)) {
      consider(ahead);
      break;
    }
  }
  return grid.CentreOf(nearest);
}

/// Appends the ridge on one side of `start`, and returns the point of the outline at which it ends; (0, 0) for a start
/// on the window's border.
Point2D AreaCentreLineSpan(const Eng& eng, GridCell start, int direction, Polyline& line) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  const CellRect& window = grid.window;
  const CellRect interior{window.firstColumn + 1, window.firstRow + 1, window.lastColumn - 1, window.lastRow - 1};
  // Both sides test the same start cell, so for one on the border the line keeps its single point.
  // Trimming then leaves it alone and the trace fails.
  if (!interior.Contains(start.column, start.row)) return {};

  // Whole rows: a window from row 0 to 52 gives 10, so a run from 20 to 30 goes on and one from 20
  // to 29 ends the ridge.
  const int leastThickness = (window.lastRow - window.firstRow) / c_narrowsDivisor;
  GridCell traced = start;
  CellRange ridge{start.row, start.row};
  while (!IsBorderColumn(window, traced.column)) {
    const GridCell next{traced.column + direction, traced.row};
    if (grid.work[next] == 0) break;
    const CellRange run = SetCellRunAround(eng, next);
    if (run.last - run.first < leastThickness) break;

    // Passing the last ridge widened by one row on each side ties this column's peak to its
    // neighbour: rows 8 to 10 give the range 7 to 11.
    ridge = FindPeakRunInGridLine(eng, next, run, {ridge.first - 1, ridge.last + 1});
    line.Append({grid.ColumnCentreX(next.column), Midpoint(grid.RowCentreY(ridge.first), grid.RowCentreY(ridge.last))});
    // The walk goes on from a whole row, rounded down, while the point above keeps the exact
    // middle. A ridge from 8 to 11 continues in row 9.
    traced = {next.column, (ridge.first + ridge.last) / 2};
  }
  return CentreLineEndPoint(eng, traced, direction);
}

void TrimCentreLineEnds(const Eng& eng, int iftr, Polyline& line, Point2D outlineAtStart, Point2D outlineAtFinish) {
  const double longerSide = std::max(FeatureWidth(eng, iftr), FeatureHeight(eng, iftr));
  // The text height is capped by a share of the area, so that large text does not use up a short
  // ridge. For a longer side of 200, a height of 12 gives 12 and one of 30 gives 20.
  const double leastClearance = std::min(c_maxClearanceShare * longerSide, eng.currentLabel().block.textHeight);
  const double startClearance = PointDistance(line.First(), outlineAtStart);
  const double finishClearance = PointDistance(line.Last(), outlineAtFinish);
  // When both ends are too close to the outline, both are cut to the least clearance; otherwise
  // only the closer end is cut, to match the other. With a least clearance of 5, ends at 2 and 3
  // are both cut at 5, while for 2 and 8 the start is cut at 8.
  if (std::max(startClearance, finishClearance) <= leastClearance) {
    TrimPathEndAtCircle(line, TrimmedEnd::Start, outlineAtStart, leastClearance);
    TrimPathEndAtCircle(line, TrimmedEnd::Finish, outlineAtFinish, leastClearance);
  } else if (finishClearance > startClearance) {
    TrimPathEndAtCircle(line, TrimmedEnd::Start, outlineAtStart, finishClearance);
  } else {
    TrimPathEndAtCircle(line, TrimmedEnd::Finish, outlineAtFinish, startClearance);
  }
}

// The search begins at the second vertex and stops at the last but one, so the end vertex goes and
// two points remain even when the circle holds the whole line.
void TrimStartAtCircle(Polyline& line, Point2D centre, double radius) {
  int kept = 1;
  while (kept < line.Size() - 2 && PointDistance(line[kept], centre) < radius) ++kept;

  const double outer = PointDistanceHypot(line[kept], centre);
  const double inner = PointDistanceHypot(line[kept - 1], centre);
  if (outer > radius && radius > inner) {
    // The cut is placed by the share of the two distances: with a radius of 5, an inner vertex at
    // 3 and an outer at 7, it falls halfway. If the segment does not cross the circle, the vertex
    // stays where it is.
    line.At(kept) = PointBetween(line[kept - 1], line[kept], (radius - inner) / (outer - inner));
  }
  line.EraseRange(0, kept);
}

}  // namespace

bool AreaRasterColumnSpan(Eng& eng, GridCell cell) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  const auto endOfRun = [&](int direction) {
    GridCell end = cell;
    while (grid.work.Cell(end.column + direction, end.row) != 0) end.column += direction;
    return end;
  };
  const GridCell left = endOfRun(c_leftwards);
  const GridCell right = endOfRun(c_rightwards);
  // The slot gets both ends even when they coincide; the return value tells the caller that such a
  // line has no length.
  StartCentreLine(eng, left).Append(grid.CentreOf(right));
  return left != right;
}

bool TraceAreaCentreLine(Eng& eng, int ilab, GridCell cell) {
  Polyline& line = StartCentreLine(eng, cell);
  TraceGraticuleInArea(eng, ilab, cell, c_rightwards, line);
  // Points S, a, b become b, a, S, and the leftward walk then appends to S. The finished line
  // therefore runs from right to left.
  line.Reverse();
  TraceGraticuleInArea(eng, ilab, cell, c_leftwards, line);
  return line.Size() > 1;
}

bool TraceAreaCentreLineByRows(Eng& eng, int iftr, GridCell cell) {
  Polyline& line = StartCentreLine(eng, cell);
  // The left side comes first here, so after the reversal the line starts at its left end, and
  // `outlineAtStart` belongs to that end.
  const Point2D outlineAtStart = AreaCentreLineSpan(eng, cell, c_leftwards, line);
  line.Reverse();
  const Point2D outlineAtFinish = AreaCentreLineSpan(eng, cell, c_rightwards, line);
  TrimCentreLineEnds(eng, iftr, line, outlineAtStart, outlineAtFinish);
  return line.Size() > 1;
}

void TrimPathEndAtCircle(Polyline& line, TrimmedEnd end, Point2D centre, double radius) {
  if (line.Size() < c_leastPointsToTrim) return;
  // Reversing lets one routine trim either end; the second reversal restores the direction of the
  // line.
  if (end == TrimmedEnd::Finish) line.Reverse();
  TrimStartAtCircle(line, centre, radius);
  if (end == TrimmedEnd::Finish) line.Reverse();
}

}  // namespace pondra
