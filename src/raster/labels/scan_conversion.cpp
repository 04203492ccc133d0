#include "raster/labels/scan_conversion.h"

#include <algorithm>

#include "raster/cell_weights.h"
#include "raster/labels/label_raster_state.h"

namespace pondra {
namespace {

constexpr size_t c_maxRecordedSpans = 10'000;
constexpr int32_t c_maxRecordedWeight = INT16_MAX;

/// An erase that does not fit is not recorded at all: the label is then drawn again.
void SpanUndoList_Add(SpanUndoList& erased, int32_t weight, const CellRect& cells) {
  if (erased.entries.size() >= c_maxRecordedSpans || weight > c_maxRecordedWeight) {
    erased.Reset();
  } else {
    erased.entries.push_back({weight, cells});
  }
}

}  // namespace

void LabelRaster::AddRect(int32_t weight, const CellRect& cells) {
  if (cells.Empty()) return;
  RasterAddRect(m_labelRaster, weight, cells);
  written = written.Empty()
                ? cells
                : CellRect{std::min(written.firstColumn, cells.firstColumn), std::min(written.firstRow, cells.firstRow),
                           std::max(written.lastColumn, cells.lastColumn), std::max(written.lastRow, cells.lastRow)};
}

FootprintWriter::FootprintWriter(Eng& eng, int32_t weight)
    : m_window(eng.rasterWindow()), m_raster(eng.labelRaster()), m_weight(weight) {}

void FootprintWriter::FillRasterCellRect(const CellRect& cells) const {
  const CellRect inside = cells.ClippedTo(m_window.bounds);
  if (inside.Empty()) return;
  m_raster.AddRect(m_weight, inside);
  if (m_raster.recording) m_raster.recording->cells.push_back({m_weight, inside});
  if (m_weight < 0 && m_raster.erased.owner != 0) SpanUndoList_Add(m_raster.erased, -m_weight, inside);
}

void FootprintWriter::RasteriseLabelQuad(const Quad& quad) const {
  if (!IsQuadDegenerate(quad)) ScanConvertFootprint(*QuadColumns::SetupQuadEdges(quad));
}

void SpanUndoList_Replay(Eng& eng) {
  LabelRaster& raster = eng.labelRaster();
  for (const SpanUndoList::Entry& entry : raster.erased.entries) {
    raster.AddRect(entry.weight, entry.cells);
  }
  raster.erased.Reset();
}

}  // namespace pondra
