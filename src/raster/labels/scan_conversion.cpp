/*
 * Clips the rectangles of label footprints to the raster window and adds their weight to the label
 * raster. A run is either written at once or, past the limits of an open scope, gathered and
 * written when the outermost scope ends. Both ways end in `LabelRaster::AddRect`, which widens
 * `written` along with the cells. A negative weight takes the recorded path while the undo list
 * has an owner, and the replay later adds those entries back.
 */
#include "raster/labels/scan_conversion.h"

#include <algorithm>

#include "engine/run/run_state.h"
#include "raster/cell_weights.h"
#include "raster/labels/label_raster_state.h"

namespace pondra {
namespace {

constexpr size_t c_maxRecordedSpans = 10'000;
constexpr int32_t c_maxRecordedWeight = INT16_MAX;

/// Widens `written` to hold `cells`, which are not empty.
void Widen(CellRect& written, const CellRect& cells) {
  written = written.Empty()
                ? cells
                : CellRect{std::min(written.firstColumn, cells.firstColumn), std::min(written.firstRow, cells.firstRow),
                           std::max(written.lastColumn, cells.lastColumn), std::max(written.lastRow, cells.lastRow)};
}

/// An erase that does not fit is not recorded at all: the label is then drawn again.
void SpanUndoList_Add(SpanUndoList& erased, int32_t weight, const CellRect& cells, int32_t repeats = 1) {
  // The size is tested before the push, so the list holds at most 10,000 entries.
  if (erased.entries.size() >= c_maxRecordedSpans || weight > c_maxRecordedWeight) {
    erased.Reset();
  } else {
    erased.entries.push_back({weight, cells, repeats});
  }
}

}  // namespace

void LabelRaster::AddRect(int32_t weight, const CellRect& cells) {
  if (cells.Empty()) return;
  RasterAddRect(m_labelRaster, weight, cells);
  Widen(written, cells);
}

void LabelRaster::AddRect(int32_t weight, const CellRect& cells, int32_t repeats) {
  // With units of -3 and 30,000 repeats the product is -90,000, which the cast turns into 41,072;
  // adding that modulo 65,536 takes off the same amount. The product is formed in 64 bits so that
  // it cannot overflow first.
  if (cells.Empty()) return;
  // Units added so many times wrap round at 16 bits as their product does.
  const int64_t units = int64_t{EncodeRasterWeight(m_labelRaster, weight)} * repeats;
  AddRasterRect(m_labelRaster, cells, static_cast<uint16_t>(units));
  Widen(written, cells);
}

FootprintWriter::FootprintWriter(Eng& eng, int32_t weight)
    : m_window(eng.rasterWindow()), m_raster(eng.labelRaster()), m_weight(weight), m_plain(IsPlainRun(eng)) {}

void FootprintWriter::FillRasterCellRect(const CellRect& cells) const {
  const CellRect inside = cells.ClippedTo(m_window.bounds);
  // Clipping comes first because `Gather` indexes by column and counts cells, so it must see only
  // runs inside the window. A run that it takes is neither written nor noted here; the end of the
  // scope does both.
  if (inside.Empty() || m_raster.runMerge.Gather(m_weight, inside)) return;
  if (m_weight < 0 && m_raster.erased.owner != 0) return FillRecordedCellRect(inside, 1);
  m_raster.AddRect(m_weight, inside);
  if (m_raster.recording) m_raster.recording->cells.push_back({m_weight, inside});
}

void FootprintWriter::FillRepeatedCellRect(const CellRect& inside, int32_t repeats) const {
  if (m_weight < 0 && m_raster.erased.owner != 0) return FillRecordedCellRect(inside, repeats);
  m_raster.AddRect(m_weight, inside, repeats);
  if (m_raster.recording) m_raster.recording->cells.push_back({m_weight, inside, repeats});
}

void FootprintWriter::FillRecordedCellRect(const CellRect& inside, int32_t repeats) const {
  ColumnStampChain& stamps = m_raster.erased.stamps;
  const bool keepsStamps = stamps.Keeping();
  if (keepsStamps) stamps.BeforeWrite(m_raster.m_labelRaster, inside.Columns());
  if (repeats == 1) {
    m_raster.AddRect(m_weight, inside);
  } else {
    m_raster.AddRect(m_weight, inside, repeats);
  }
  if (keepsStamps) stamps.AfterWrite(m_raster.m_labelRaster, inside.Columns());
  if (m_raster.recording) m_raster.recording->cells.push_back({m_weight, inside, repeats});
  // Stored with the opposite sign, so erasing -7 three times is kept as 7 with three repeats. It
  // comes last because adding may reset the list, whose stamps are used above.
  SpanUndoList_Add(m_raster.erased, -m_weight, inside, repeats);
}

// Outside any scope the count is INT64_MAX, so the first scope is the outermost. One opened inside
// it finds 4096 or less and leaves limits and gathered runs alone.
FootprintRunMerge::Scope::Scope(Eng& eng)
    : m_eng(eng), m_outermost(eng.labelRaster().runMerge.m_runsLeft > c_runsWrittenAtOnce) {
  if (!m_outermost) return;
  FootprintRunMerge& merge = eng.labelRaster().runMerge;
  merge.m_runsLeft = c_runsWrittenAtOnce;
  merge.m_cellsLeft = eng.rasterWindow().bounds.CellCount();
}

FootprintRunMerge::Scope::~Scope() {
  if (!m_outermost) return;
  FootprintRunMerge& merge = m_eng.labelRaster().runMerge;
  merge.m_runsLeft = merge.m_cellsLeft = INT64_MAX;
  if (merge.m_gathered.empty()) return;
  for (const SpanUndoList::Entry& run : merge.m_gathered) {
    FootprintWriter(m_eng, run.weight).FillRepeatedCellRect(run.cells, run.repeats);
  }
  // Only the columns that gathered runs start in are reset, which spares clearing the whole table.
  // Every head must be -1 again before the next footprint, since its index would point into the
  // emptied list.
  for (const SpanUndoList::Entry& run : merge.m_gathered) {
    merge.m_lastInColumn[static_cast<size_t>(run.cells.firstColumn - 1)] = -1;
  }
  merge.m_gathered.clear();
  merge.m_earlierInColumn.clear();
}

bool FootprintRunMerge::GatherRun(int32_t weight, const CellRect& cells) {
  const size_t column = static_cast<size_t>(cells.firstColumn - 1);
  if (m_lastInColumn.size() <= column) m_lastInColumn.resize(column + 1, -1);
  int32_t at = m_lastInColumn[column];
  for (int looked = 0; at >= 0 && looked < c_mostLookedAt; ++looked, at = m_earlierInColumn[static_cast<size_t>(at)]) {
    SpanUndoList::Entry& run = m_gathered[static_cast<size_t>(at)];
    if (run.weight == weight && run.cells == cells) {
      ++run.repeats;
      return true;
    }
  }
  // The new run is linked to the former head of its column before it becomes the head. Both lists
  // grow together, so one index serves for a run and its link.
  m_earlierInColumn.push_back(m_lastInColumn[column]);
  m_lastInColumn[column] = static_cast<int32_t>(m_gathered.size());
  m_gathered.push_back({weight, cells, 1});
  return true;
}

void FootprintWriter::RasteriseLabelQuad(const Quad& quad) const {
  if (!IsQuadDegenerate(quad)) ScanConvertFootprint(*QuadColumns::SetupQuadEdges(quad));
}

void SpanUndoList_Replay(Eng& eng) {
  LabelRaster& raster = eng.labelRaster();
  // Calls `AddRect` directly rather than through a writer, so that what is put back is not
  // gathered or noted as a new footprint.
  raster.erased.PutBack(raster.m_labelRaster, [&] {
    for (const SpanUndoList::Entry& entry : raster.erased.entries) {
      raster.AddRect(entry.weight, entry.cells, entry.repeats);
    }
  });
  raster.erased.Reset();
}

}  // namespace pondra
