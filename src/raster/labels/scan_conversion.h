#pragma once

#include <cstdint>

#include "raster/labels/column_shapes.h"

namespace pondra {

struct LabelRaster;

/// Adds one weight to the cells of shapes in the label raster, as far as they lie in the window. A negative weight
/// erases, and what it erases is recorded while the raster's undo list has an owner.
class FootprintWriter {
 public:
  FootprintWriter(Eng& eng, int32_t weight);

  void FillRasterCellRect(const CellRect& cells) const;

  /// An upright box. One that touches its neighbour shares a column with it, which gets the weight twice.
  void FillCornerBoxCells(Point2D lowerLeft, Point2D upperRight) const {
    FillRasterCellRect(SegmentBoxTest(m_window, lowerLeft, upperRight));
  }

  /// A counter-clockwise rectangle at any angle; nothing when two neighbouring corners coincide.
  void RasteriseLabelQuad(const Quad& quad) const;

  void ScanConvertFootprint(const ColumnShape auto& shape) const {
    const CellRange columns = ColumnsOf(m_window, shape).ClippedTo(m_window.bounds.Columns());
    for (int32_t column = columns.first; column <= columns.last; ++column) {
      FillRasterCellRect(CellRect::Of({column, column}, RowsOf(m_window, shape, column)));
    }
  }

 private:
  const RasterWindow& m_window;
  LabelRaster& m_raster;
  int32_t m_weight;
};

/// Writes the recorded erase back, and ends the recording.
void SpanUndoList_Replay(Eng& eng);

}  // namespace pondra
