#pragma once

#include <cstdint>

#include "raster/cell_rect.h"
#include "raster/raster_grid.h"
#include "raster/span_undo_list.h"

namespace pondra {

/// The footprints of the labels at their chosen positions.
struct LabelRaster {
  RasterGrid m_labelRaster{"L"};
  int32_t m_labelRasterMode = 1;  ///< The footprints written: 0 the plain ones, 1 those grown by the buffer.
  SpanUndoList erased;            ///< The erase of the label that was taken out last. Reset it when a label moves.
  int32_t erasedPartner = 0;      ///< The partner whose erase that recording holds as well; 0 for none.
  /// Holds every cell written since the raster was last cleared: all cells outside it are 0, and a sum need not read
  /// them. Empty when nothing was written.
  CellRect written = CellRect::Of({}, {});

  /// Adds a weight to each cell of a rectangle, which must lie in the raster, and widens `written` to hold it.
  void AddRect(int32_t weight, const CellRect& cells);
};

}  // namespace pondra
