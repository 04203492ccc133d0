/*
 * Writes the cells of an area's interior through a brush, column by column, in one of two ways.
 * Sampling tests the centre of each cell of the envelope. The other way first marks the cells that
 * the rings pass through in bitmaps kept with the feature raster, then fills the runs of unmarked
 * rows between them, where one test can settle a whole run. Both ways test cells against the area
 * between its preparation and the release of the slots.
 */
#include "raster/features/area_fill.h"

#include <cstdlib>
#include <optional>

#include "engine/store/features/feature_store.h"
#include "model/features/area/area_queries.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "raster/features/feature_raster_state.h"
#include "raster/features/segment_sweep.h"

namespace pondra {
namespace {

bool IsCellInArea(const Eng& eng, int iftr, int32_t column, int32_t row) {
  const Point2D centre = RasterCellCentre(eng, column, row);
  return EnvelopeContainsPoint(FeatureEnvelope(eng, iftr), centre) && IsPointInAreaFeature(eng, iftr, centre);
}

void FillAreaBySampling(Eng& eng, int iftr, CellBrush brush) {
  const CellRect cells = WorldToRasterRect(eng, FeatureEnvelope(eng, iftr)).ClippedTo(eng.rasterWindow().bounds);
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    if (!BrushReachesLine(eng, brush, LineKind::Column, column)) continue;
    ForEachRunWhere(
        cells.Rows(), [&](int32_t row) { return IsCellInArea(eng, iftr, column, row); },
        [&](CellRange rows) {
          AddCellRun(eng, brush, {LineKind::Column, column, rows});
        });
  }
}

/// Notes in a bitmap the cells of one rectangle that rings pass through.
class RingMarker {
 public:
  /// Starts with no cell of the rectangle marked.
  RingMarker(const Eng& eng, CellBitmap& bitmap, const CellRect& cells)
      : m_window(eng.rasterWindow()), m_bitmap(bitmap), m_cells(cells) {
    bitmap.FitTo(eng.featureRaster().m_featureRaster);
    // Only the bits of this rectangle are sure to be clear, so marking and reading must both stay
    // within it.
    bitmap.Clear(cells);
  }

  template <class Ring>
  void MarkRing(const Ring& ring) {
    // The ring is taken as given: no segment joins the last vertex to the first unless the ring
    // repeats it. Repeated neighbours are skipped, as a segment of no length has no direction to
    // sweep along.
    for (int vertex = 1; vertex < ring.Size(); ++vertex) {
      if (ring[vertex - 1] != ring[vertex]) MarkSegment({m_window, {ring[vertex - 1], ring[vertex]}});
    }
  }

 private:
  void MarkSegment(const SegmentSweep& sweep) {
    const int32_t startLine = sweep.along.CellOf(sweep.start.x);
    const int32_t startCell = sweep.across.CellOf(sweep.start.y);
    const int32_t endLine = sweep.along.CellOf(sweep.end.x);
    const int32_t endCell = sweep.across.CellOf(sweep.end.y);
    // A segment within one cell marks nothing. Where the ring goes on to leave that cell, the
    // segment that does so marks it as one of its ends.
    if (startLine == endLine && startCell == endCell) return;

    const CellRange lines = sweep.LinesInWindow();
    std::optional<int64_t> previous;
    for (int32_t line = lines.first; line <= lines.last; ++line) {
      const int32_t cell = sweep.across.CellOf(sweep.CrossingAt(line));
      MarkCell(sweep.kind, line, cell);
      // When the crossing jumps two cells between lines, the one between is marked too, or the
      // fill would find a break in the ring: 5 then 7 marks 6, and so does 7 then 5. The earlier
      // cell is held in 64 bits so that the difference of two far cells cannot overflow.
      const bool skippedOne = previous && std::abs(cell - *previous) == 2;
      if (skippedOne) MarkCell(sweep.kind, line, cell > *previous ? cell - 1 : cell + 1);
      previous = cell;
    }
    MarkCell(sweep.kind, startLine, startCell);
    MarkCell(sweep.kind, endLine, endCell);
  }

  void MarkCell(LineKind kind, int32_t line, int32_t cell) {
    const int32_t column = kind == LineKind::Column ? line : cell;
    const int32_t row = kind == LineKind::Column ? cell : line;
    if (m_cells.Contains(column, row)) m_bitmap.Set(column, row);
  }

  const RasterWindow& m_window;
  CellBitmap& m_bitmap;
  CellRect m_cells;
};

/// The envelope's cells and one more on every side, as far as they lie in the window.
CellRect CellsAroundArea(const Eng& eng, int iftr) {
  const CellRect& window = eng.rasterWindow().bounds;
  const CellRect cells = WorldToRasterRect(eng, FeatureEnvelope(eng, iftr)).ClippedTo(window);
  if (cells.Empty()) return cells;
  // Columns 10 to 14 become 9 to 15, but no side grows past the window. An area without cells in
  // the window has returned before this, so widening cannot give it any.
  return CellRect{cells.firstColumn - 1, cells.firstRow - 1, cells.lastColumn + 1, cells.lastRow + 1}.ClippedTo(window);
}

/// Fills rows of a column that no ring divides, so that one cell inside the area speaks for the rest.
void FillUndividedRows(Eng& eng, int iftr, CellBrush brush, int32_t column, CellRange rows) {
  // A plain brush skips the leading cells whose centres lie outside and writes the rest; other
  // brushes take or leave the whole run by its last row. For rows 10 to 20 with only 10 and 11
  // outside, the plain brush writes 12 to 20 and the others 10 to 20.
  if (brush.kind == WriterKind::Plain) {
    while (!rows.Empty() && !IsCellInArea(eng, iftr, column, rows.first)) ++rows.first;
  } else if (!IsCellInArea(eng, iftr, column, rows.last)) {
    return;
  }
  AddCellRun(eng, brush, {LineKind::Column, column, rows});
}

/// No outline is drawn around a hole, so each cell on its edge is filled or not by its own centre.
void FillRowsAroundHoles(Eng& eng, int iftr, CellBrush brush, int32_t column, CellRange rows) {
  // With hole edges at rows 9 and 14 of a run from 5 to 20, rows 5 to 8, 10 to 13 and 15 to 20 are
  // each filled as undivided, and 9 and 14 are then tested one by one.
  const CellBitmap& holeEdges = eng.featureRaster().holeEdges;
  ForEachRunWhere(
      rows, [&](int32_t row) { return !holeEdges.IsSet(column, row); },
      [&](CellRange undivided) { FillUndividedRows(eng, iftr, brush, column, undivided); });
  ForEachRunWhere(
      rows, [&](int32_t row) { return holeEdges.IsSet(column, row) && IsCellInArea(eng, iftr, column, row); },
      [&](CellRange inside) {
        AddCellRun(eng, brush, {LineKind::Column, column, inside});
      });
}

void FillAreaByBoundary(Eng& eng, int iftr, CellBrush brush) {
  const CellRect cells = CellsAroundArea(eng, iftr);
  if (cells.Empty()) return;

  FeatureRaster& state = eng.featureRaster();
  const Feature& area = FeatureObject(eng, iftr);
  RingMarker(eng, state.areaBoundary, cells).MarkRing(area.geometry().coords());
  const bool hasHoles = !area.holes().empty();
  if (hasHoles) {
    // One marker serves all holes, because making a marker clears the bitmap: one per hole would
    // keep just the last hole's edge.
    RingMarker marker(eng, state.holeEdges, cells);
    for (const Polyline& hole : area.holes()) marker.MarkRing(hole);
  }

  // Without holes the hole bitmap has not been renewed for this area and may hold another's marks,
  // so the function chosen must not read it.
  const auto fillRows = hasHoles ? FillRowsAroundHoles : FillUndividedRows;
  for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
    if (!BrushReachesLine(eng, brush, LineKind::Column, column)) continue;
    ForEachRunWhere(
        cells.Rows(), [&](int32_t row) { return !state.areaBoundary.IsSet(column, row); },
        [&](CellRange rows) { fillRows(eng, iftr, brush, column, rows); });
  }
}

}  // namespace

void RasteriseAreaInterior(Eng& eng, int iftr, AreaFill fill, CellBrush brush) {
  PrepareAreaFeatureSlot(eng, iftr, 0);
  if (fill == AreaFill::BySampling || GetFeatureRasterBit(eng, iftr)) {
    FillAreaBySampling(eng, iftr, brush);
  } else {
    FillAreaByBoundary(eng, iftr, brush);
  }
  eng.preparedAreas().ReleaseSlots();
}

}  // namespace pondra
