#pragma once

#include "raster/cell_rect.h"

namespace pondra {

class Eng;

/// Adds what these cells of the local grid cost in search mode `g_areaGenMode`, `c_areaSearchInside` to
/// `c_areaSearchOutside`, to `g_rasterScore` and `g_rasterBlocked`. Each strip of them beyond the local window counts
/// as outside the area, and as far from its centre as the middle of that strip.
void AddAreaGridCost(Eng& eng, const CellRect& cells);

/// Sums the cells of the local grid by column for the present search mode, and keeps the sums until it ends, so that
/// the many positions of a sweep over one area read each column of their footprint at one step. The grid, its window
/// and its costs must stay as they are meanwhile; a change of mode, costs or window is noticed, and the cells are then
/// read one by one. An inner scope keeps the sums of the outer one.
class [[nodiscard]] AreaColumnSumsScope {
 public:
  explicit AreaColumnSumsScope(Eng& eng);
  ~AreaColumnSumsScope();
  AreaColumnSumsScope(const AreaColumnSumsScope&) = delete;
  AreaColumnSumsScope& operator=(const AreaColumnSumsScope&) = delete;

 private:
  Eng& m_eng;
  bool m_owns = false;
};

}  // namespace pondra
