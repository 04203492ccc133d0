#include "raster/area/boundary_peeling.h"

#include <algorithm>
#include <array>
#include <span>

#include "raster/area/local_area_grid_state.h"

namespace pondra {
namespace {

/// The steps to a cell's neighbours, clockwise from the one above.
constexpr int c_numNeighbours = 8;
constexpr std::array<GridCell, c_numNeighbours> c_neighbourSteps{
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

/// The neighbours that a cleared cell may have left without the area falling apart there: bit i stands for step i.
constexpr auto c_convexNeighbourhoods = std::to_array<uint8_t>(
    {0,   1,   2,   3,   4,   5,   6,   7,   8,   12,  13,  14,  15,  16,  20,  21,  22,  23,  24,  28,
     29,  30,  31,  32,  48,  52,  56,  60,  62,  64,  65,  67,  69,  71,  80,  81,  84,  85,  87,  88,
     92,  93,  95,  96,  97,  112, 113, 116, 117, 120, 124, 125, 127, 128, 129, 131, 133, 135, 143, 192,
     193, 195, 197, 199, 208, 209, 213, 215, 223, 224, 225, 227, 240, 241, 245, 247, 248, 253, 255});

/// The same neighbourhoods, as a table by neighbourhood.
constexpr std::array<bool, 1 << c_numNeighbours> c_isConvexNeighbourhood = [] {
  std::array<bool, 1 << c_numNeighbours> table{};
  for (const uint8_t neighbourhood : c_convexNeighbourhoods) table[neighbourhood] = true;
  return table;
}();

/// The values of a cell's neighbours, in the order of `c_neighbourSteps`. They are read from the three columns around
/// the cell, whose cells lie together.
std::array<int32_t, c_numNeighbours> NeighbourValues(const AreaGrid& work, GridCell cell) {
  const CellRange rows{cell.row - 1, cell.row + 1};
  const std::span<const int32_t> left = work.ColumnCells(cell.column - 1, rows);
  const std::span<const int32_t> middle = work.ColumnCells(cell.column, rows);
  const std::span<const int32_t> right = work.ColumnCells(cell.column + 1, rows);
  return {middle[2], right[2], right[1], right[0], middle[0], left[0], left[1], left[2]};
}

bool IsLocallyConvexAfterPeel(const AreaGrid& work, GridCell cleared) {
  const std::array<int32_t, c_numNeighbours> neighbours = NeighbourValues(work, cleared);
  int neighbourhood = 0;
  for (int direction = 0; direction < c_numNeighbours; ++direction) {
    if (neighbours[direction] != 0) neighbourhood |= 1 << direction;
  }
  return c_isConvexNeighbourhood[neighbourhood];
}

bool HasOpenSide(const AreaGrid& work, GridCell cell) {
  const auto [column, row] = cell;
  return work.Cell(column, row + 1) == 0 || work.Cell(column, row - 1) == 0 || work.Cell(column - 1, row) == 0 ||
         work.Cell(column + 1, row) == 0;
}

/// The first cell on an edge that has not been traced, from `topRow` downwards.
std::optional<GridCell> FindTraceStartCell(const LocalAreaGrid& grid, int32_t topRow) {
  const auto startsContour = [&](GridCell cell) {
    return grid.work[cell] == c_areaCell && HasOpenSide(grid.work, cell);
  };
  for (int32_t row = topRow; row >= grid.peeling.searchRows.first; --row) {
    if (const auto start = FindCell(CellRect::Of(grid.peeling.rowSpans[row], {row, row}), startsContour)) return start;
  }
  return std::nullopt;
}

/// The first direction, clockwise from `from`, in which the cell has a neighbour in the area.
std::optional<int> NextContourDirection(const AreaGrid& work, GridCell cell, int from) {
  const std::array<int32_t, c_numNeighbours> neighbours = NeighbourValues(work, cell);
  for (int turn = 0; turn < c_numNeighbours; ++turn) {
    const int direction = (from + turn) % c_numNeighbours;
    if (neighbours[direction] != 0) return direction;
  }
  return std::nullopt;
}

void MarkTraced(LocalAreaGrid& grid, GridCell cell) {
  grid.work[cell] = c_tracedCell;
  CellRange& traced = grid.peeling.tracedColumns[cell.row];
  traced = traced.Empty() ? CellRange{cell.column, cell.column}
                          : CellRange{std::min(traced.first, cell.column), std::max(traced.last, cell.column)};
}

/// Follows an edge until it is back at `start`, and returns the number of cells that it has newly traced.
int32_t TraceContour(LocalAreaGrid& grid, GridCell start) {
  // At each cell the search goes on just past the way back.
  constexpr int c_turnAfterStep = c_numNeighbours / 2 + 1;

  AreaGrid& work = grid.work;
  MarkTraced(grid, start);
  int32_t count = 1;
  GridCell cell = start;
  std::optional<int> direction = NextContourDirection(work, cell, 0);
  while (direction) {
    cell = cell + c_neighbourSteps[*direction];
    if (cell == start) break;
    if (work[cell] == c_areaCell) ++count;
    MarkTraced(grid, cell);
    direction = NextContourDirection(work, cell, *direction + c_turnAfterStep);
  }
  return count;
}

/// Clears the traced cells of a row, first from its left end and then from its right. Tells whether there were any.
bool PeelRow(LocalAreaGrid& grid, int32_t row, int32_t layer) {
  bool& convex = grid.peeling.allRowsConvex;
  bool peeled = false;
  const auto peel = [&](GridCell cell) {
    if (grid.work[cell] != c_tracedCell) return false;
    grid.work[cell] = 0;
    grid.layers[cell] = layer;
    convex = convex && IsLocallyConvexAfterPeel(grid.work, cell);
    peeled = true;
    return true;
  };

  // No cell of the row outside its traced columns can come off.
  CellRange& traced = grid.peeling.tracedColumns[row];
  const bool plain = grid.peeling.plain;
  if (traced.Empty() && !plain) return false;
  CellRange& span = grid.peeling.rowSpans[row];
  while (!span.Empty() && peel({span.first, row})) ++span.first;
  while (!span.Empty() && peel({span.last, row})) --span.last;
  const int32_t fromColumn = plain ? span.last : std::min(span.last, traced.last);
  const int32_t beforeColumn = plain ? span.first : std::max(span.first, traced.first - 1);
  for (int32_t column = fromColumn; column > beforeColumn; --column) {
    if (peel({column, row})) convex = false;
  }
  traced = {};
  return peeled;
}

}  // namespace

void StartPeeling(LocalAreaGrid& grid, bool plain) {
  AreaPeeling& peeling = grid.peeling;
  peeling = {};
  peeling.plain = plain;
  peeling.searchRows = grid.window.Rows();
  for (int32_t row = grid.window.firstRow; row <= grid.window.lastRow; ++row) {
    CellRange& span = peeling.rowSpans[row];
    const auto isInArea = [&](int32_t column) { return grid.work.Cell(column, row) != 0; };
    ForEachRunWhere(grid.window.Columns(), isInArea, [&](CellRange run) {
      if (!span.Empty()) peeling.allRowsConvex = false;
      span = {span.Empty() ? run.first : span.first, run.last};
    });
  }
}

int32_t TraceAreaBoundaryCells(LocalAreaGrid& grid) {
  int32_t count = 0;
  int32_t topRow = grid.peeling.searchRows.last;
  while (const std::optional<GridCell> start = FindTraceStartCell(grid, topRow)) {
    count += TraceContour(grid, *start);
    if (grid.peeling.allRowsConvex) break;
    topRow = start->row;
  }
  return count;
}

void PeelBoundaryLayer(LocalAreaGrid& grid, int32_t layer) {
  const CellRange rows = grid.window.Rows();
  CellRange exposed{rows.last, rows.first};
  for (int32_t row = rows.last; row >= rows.first; --row) {
    if (PeelRow(grid, row, layer)) exposed = {std::min(exposed.first, row - 1), std::max(exposed.last, row + 1)};
  }
  grid.peeling.searchRows = exposed.ClippedTo(rows);
}

}  // namespace pondra
