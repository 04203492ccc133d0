#pragma once

#include <cstdint>

#include "geometry/cell_rect.h"

namespace pondra {

/// A line of the raster is a column or a row.
enum class LineKind : int8_t { Column, Row };

/// Consecutive cells of one column or of one row.
struct CellRun {
  LineKind kind = LineKind::Column;
  int32_t line = 0;  ///< The number of that column or row.
  CellRange cells;   ///< The rows of the column, or the columns of the row.

  CellRect Rect() const {
    return kind == LineKind::Column ? CellRect::Of({line, line}, cells) : CellRect::Of(cells, {line, line});
  }
};

}  // namespace pondra
