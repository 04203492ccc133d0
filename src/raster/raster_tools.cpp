/*
 * Shows the occupied cells of a raster, as pen lines on a map display or as a text picture. The
 * text dump first scans for the bounds of the occupied cells and then prints that rectangle under
 * its column numbers; the drawing needs no bounds and goes through the runs of one column after
 * another.
 */
#include "raster/raster_tools.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

#include "geometry/cell_rect.h"
#include "geometry/map_transform.h"
#include "geometry/path/polyline.h"
#include "raster/raster_grid.h"

namespace pondra {
namespace {

constexpr double c_runPenWidth = 0.0;
constexpr int c_rowNumberWidth = 4;
constexpr int c_valuesPerLetter = 10;
constexpr int c_numLetters = 26;

/// Inverted when no cell is occupied.
CellRect OccupiedBounds(const RasterGrid& raster) {
  CellRect bounds{raster.Columns(), raster.Rows(), 1, 1};
  for (int32_t column = 1; column < raster.Columns(); ++column) {
    for (int32_t row = 1; row < raster.Rows(); ++row) {
      if (raster.Cell(column, row) == 0) continue;
      bounds = {std::min(bounds.firstColumn, column), std::min(bounds.firstRow, row),
                std::max(bounds.lastColumn, column), std::max(bounds.lastRow, row)};
    }
  }
  return bounds;
}

/// Each column's number reads downwards.
void WriteColumnNumbers(std::ostream& stream, CellRange columns) {
  // One line per decimal place, thousands first: column 123 shows 0, 1, 2 and 3 from top to
  // bottom.
  for (const int place : {1000, 100, 10, 1}) {
    stream << std::setw(c_rowNumberWidth) << "";
    for (int32_t column = columns.first; column <= columns.last; ++column) stream << column / place % 10;
    stream << '\n';
  }
}

// A stored 25 gives 25 / 10 = 2 and so "c"; 260 gives 26, which wraps round to "a" again.
char CellLetter(uint16_t value) {
  return value == 0 ? '.' : static_cast<char>('a' + value / c_valuesPerLetter % c_numLetters);
}

}  // namespace

void DrawRasterRuns(PondraEngine::DebugDrawDisplay& display, uint32_t colour, const MapTransform& toMap,
                    const RasterGrid& raster) {
  const auto pen = display.CreatePen(colour, c_runPenWidth);
  if (!pen) return;
  for (int32_t column = 1; column < raster.Columns(); ++column) {
    const auto isOccupied = [&](int32_t row) { return raster.Cell(column, row) != 0; };
    ForEachRunWhere({1, raster.Rows() - 1}, isOccupied, [&](CellRange run) {
      // The line ends one row past the run, so cells 3 to 5 become a line from row 3 to row 6, and
      // a single cell still has length.
      Polyline line;
      for (const double row : {run.first, run.last + 1})
        line.Append(toMap.MapPoint({static_cast<double>(column), row}));
      pen->DrawPolyline(line);
    });
  }
}

void DumpRasterGrid(std::ostream& stream, const RasterGrid& raster) {
  const CellRect bounds = OccupiedBounds(raster);
  stream << "ixmin\t" << bounds.firstColumn << "\tiymin\t" << bounds.firstRow << "\tixmax\t" << bounds.lastColumn
         << "\tiymax\t" << bounds.lastRow << "\t\n";
  WriteColumnNumbers(stream, bounds.Columns());
  // An unallocated raster has bounds 0, 0, 1, 1, which are not inverted, so the loops below would
  // ask for cells that do not exist.
  if (raster.Columns() == 0) return;
  for (int32_t row = bounds.firstRow; row <= bounds.lastRow; ++row) {
    stream << std::setw(c_rowNumberWidth) << row;
    for (int32_t column = bounds.firstColumn; column <= bounds.lastColumn; ++column) {
      stream << CellLetter(raster.Cell(column, row));
    }
    stream << '\n';
  }
}

}  // namespace pondra
