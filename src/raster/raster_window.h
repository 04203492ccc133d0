#pragma once

#include <cstdint>

#include "engine/eng.h"
#include "engine/records/raster_window_state.h"
#include "geometry/envelope.h"

namespace pondra {

/// Derives the rest of the window from its bounds, its cell sizes and the corner of the working extent.
void SetupRasterCellTransform(Eng& eng);

/// Makes the window the whole map raster, with cells of size 1, and the extent as wide and as high as the raster.
void SetFullRasterWindow(Eng& eng);

/// Makes the window the local grid of an area. The working extent must be that area's envelope.
void SelectLocalRasterWindow(Eng& eng);

/// Goes back to the whole map raster. The corner of the working extent must be the map's again.
void RestoreFullRasterWindow(Eng& eng);

/// Makes the current bounds those that `RestoreFullRasterWindow` goes back to.
void SaveRasterWindowAsFull(Eng& eng);

inline bool IsCellInRasterWindow(const Eng& eng, int32_t column, int32_t row) {
  return eng.rasterWindow().bounds.Contains(column, row);
}

/// The column or row that holds a coordinate, saturated to 32 bits; 0 for not-a-number. It may lie outside the window.
inline int32_t WorldToRasterCol(const Eng& eng, double x) { return eng.rasterWindow().Columns().CellOf(x); }
inline int32_t WorldToRasterRow(const Eng& eng, double y) { return eng.rasterWindow().Rows().CellOf(y); }

/// The cells of the corners of a box that is grown by `margin` on every side. They are not clipped to the window.
inline CellRect WorldToRasterRect(const Eng& eng, const Envelope& box, double margin = 0.0) {
  return {WorldToRasterCol(eng, box.xmin - margin), WorldToRasterRow(eng, box.ymin - margin),
          WorldToRasterCol(eng, box.xmax + margin), WorldToRasterRow(eng, box.ymax + margin)};
}

inline double RasterColumnCentreX(const Eng& eng, int32_t column) {
  return eng.rasterWindow().Columns().CentreOf(column);
}
inline double RasterRowCentreY(const Eng& eng, int32_t row) { return eng.rasterWindow().Rows().CentreOf(row); }

inline Point2D RasterCellCentre(const Eng& eng, int32_t column, int32_t row) {
  return {RasterColumnCentreX(eng, column), RasterRowCentreY(eng, row)};
}

}  // namespace pondra
