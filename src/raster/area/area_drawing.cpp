#include "raster/area/area_drawing.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/store/features/feature_queries.h"
#include "geometry/ring.h"
#include "geometry/straight_line.h"
#include "model/features/area/area_queries.h"
#include "model/features/feature_tables.h"
#include "raster/area/local_area_grid_state.h"

namespace pondra {
namespace {

/// The cells from one to the other, each brought within `limits`.
CellRange CellsBetween(int32_t one, int32_t other, CellRange limits) {
  return CellRange{std::min(one, other), std::max(one, other)}.ClampedTo(limits);
}

/// Sets the cells of both ends, and one in each column of a flat segment or in each row of a steep one.
void DrawSegment(LocalAreaGrid& grid, Point2D from, Point2D to, int32_t value) {
  if (from == to) return;
  // At the centre of an end's cell, the line may have run on far beyond that end.
  const CellRect reach = WithMargin(grid.window);
  const auto draw = [&](GridCell cell) {
    if (reach.Contains(cell.column, cell.row)) grid.work[cell] = value;
  };

  const GridCell start = grid.CellOf(from);
  const GridCell end = grid.CellOf(to);
  const SlopeLine line = LineThroughPoints(from, to);
  if (line.kind == SlopeKind::YOfX) {
    const CellRange columns = CellsBetween(start.column, end.column, grid.window.Columns());
    for (int32_t column = columns.first; column <= columns.last; ++column) {
      draw({column, grid.RowOf(line.slope * grid.ColumnCentreX(column) + line.intercept)});
    }
  } else {
    const CellRange rows = CellsBetween(start.row, end.row, grid.window.Rows());
    for (int32_t row = rows.first; row <= rows.last; ++row) {
      draw({grid.ColumnOf(line.slope * grid.RowCentreY(row) + line.intercept), row});
    }
  }
  draw(start);
  draw(end);
}

/// Once a ring has been drawn with `value`, gives that to all it encloses. The ring cuts each column into runs of other
/// cells, and the lowest cell of a run speaks for it.
template <class Encloses>
void FillEnclosedRuns(LocalAreaGrid& grid, int32_t value, Encloses encloses) {
  for (int32_t column = grid.window.firstColumn; column <= grid.window.lastColumn; ++column) {
    const auto isOpen = [&](int32_t row) { return grid.work.Cell(column, row) != value; };
    ForEachRunWhere(grid.window.Rows(), isOpen, [&](CellRange run) {
      if (encloses(grid.CentreOf({column, run.first}))) {
        FillGridWindow(grid.work, CellRect::Of({column, column}, run), value);
      }
    });
  }
}

void DrawAreaOutlineInLocalGrid(Eng& eng, int iftr) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  const Path& ring = FeatureCoordArrays(eng, iftr);
  for (int vertex = 1; vertex < ring.count(); ++vertex) {
    DrawSegment(grid, ring.Vertex(vertex - 1), ring.Vertex(vertex), c_areaCell);
  }
  // The outer ring alone decides: a hole over the lowest cell of a run must not cost the area the whole run.
  FillEnclosedRuns(grid, c_areaCell, [&](Point2D point) {
    return EnvelopeContainsPoint(ring.Envelope(), point) && PointInCoordRing(point, ring);
  });
}

void FillAreaByCellTests(Eng& eng, int iftr) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  ForEachCell(grid.window, [&](GridCell cell) {
    if (IsInEnvelopeAndArea(eng, iftr, grid.CentreOf(cell))) grid.work[cell] = c_areaCell;
  });
}

void CutAreaHolesFromLocalGrid(LocalAreaGrid& grid, const RingSet& holes) {
  for (const Polyline& hole : holes) {
    for (int vertex = 1; vertex < hole.Size(); ++vertex) DrawSegment(grid, hole[vertex - 1], hole[vertex], 0);
    FillEnclosedRuns(grid, 0, [&](Point2D point) { return LocatePointInRing(point, hole) != RingLocation::Outside; });
  }
}

void ClearMargin(LocalAreaGrid& grid) {
  const CellRect outer = WithMargin(grid.window);
  for (const int32_t column : {outer.firstColumn, outer.lastColumn}) {
    FillGridWindow(grid.work, CellRect::Of({column, column}, outer.Rows()), 0);
  }
  for (const int32_t row : {outer.firstRow, outer.lastRow}) {
    FillGridWindow(grid.work, CellRect::Of(outer.Columns(), {row, row}), 0);
  }
}

}  // namespace

void DrawAreaInLocalGrid(Eng& eng, int iftr, AreaHoles holes) {
  if (IsClosedFeature(eng, iftr)) {
    DrawAreaOutlineInLocalGrid(eng, iftr);
  } else {
    FillAreaByCellTests(eng, iftr);
  }
  if (holes == AreaHoles::Cut) CutAreaHolesFromLocalGrid(eng.localAreaGrid(), FeatureObject(eng, iftr).holes());
  ClearMargin(eng.localAreaGrid());
}

}  // namespace pondra
