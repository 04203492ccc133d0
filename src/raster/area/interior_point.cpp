#include "raster/area/interior_point.h"

#include <algorithm>
#include <utility>

#include "engine/run/map_extent.h"
#include "model/features/area/area_feature.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "raster/area/boundary_peeling.h"
#include "raster/area/cell_rectangles.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/raster_window.h"
#include "support/scoped_restore.h"

namespace pondra {
namespace {

/// Makes the geometry that was saved last, if any, the current one for a scope.
class [[nodiscard]] LastSavedGeometryScope {
 public:
  explicit LastSavedGeometryScope(Feature& feature)
      : m_feature(feature),
        m_current(feature.GetGeometryHandle()),
        m_preparedFtrs(feature.engine().preparedAreas().m_preparedAreaFtrs) {
    if (!feature.HasSavedGeometry()) return;
    feature.ShareGeometry(feature.LastSavedGeometry());
    // A prepared slot would answer the point tests for the wrong outline.
    feature.engine().preparedAreas().m_preparedAreaFtrs = {};
  }
  ~LastSavedGeometryScope() { m_feature.ShareGeometry(std::move(m_current)); }

 private:
  Feature& m_feature;
  CountedPtr<Path> m_current;
  ScopedRestore<std::array<int, PreparedAreas::c_numSlots>> m_preparedFtrs;
};

/// Leaves in the work grid what remained of the area before its last layer came off.
void PeelToCore(LocalAreaGrid& grid) {
  for (int32_t layer = 1; TraceAreaBoundaryCells(grid) > 0; ++layer) {
    CopyGridWindow(grid.layers, grid.work, grid.window);
    PeelBoundaryLayer(grid, layer);
  }
  CopyGridWindow(grid.work, grid.layers, grid.window);
}

/// The middle of the largest piece of the core.
std::optional<Point2D> AreaInteriorPointFromGrid(const LocalAreaGrid& grid) {
  const std::vector<CellRect> pieces = MergeNearbyCellRects(CollectOccupiedCellRects(grid.work, grid.window));
  if (pieces.empty()) return std::nullopt;
  const CellRect& largest = *std::ranges::max_element(pieces, CellRectAreaLess);
  const GridCell middle{(largest.firstColumn + largest.lastColumn) / 2, (largest.firstRow + largest.lastRow) / 2};
  return grid.CentreOf(SnapPointToOccupiedCell(grid.work, largest, middle));
}

Point2D FindInteriorPoint(Eng& eng, AreaFeature& area) {
  const LastSavedGeometryScope savedGeometry(area);
  RasteriseAreaIntoLocalGrid(eng, area.number(), AreaHoles::Cut);
  PeelToCore(eng.localAreaGrid());
  return AreaInteriorPointFromGrid(eng.localAreaGrid()).value_or(EnvelopeCentre(FeatureEnvelope(area)));
}

}  // namespace

Point2D AreaInteriorPointCached(Eng& eng, int iftr) {
  AreaFeature& area = *AsArea(FeatureObject(eng, iftr));
  if (!area.interiorPoint()) {
    area.SetInteriorPoint(FindInteriorPoint(eng, area));

    // The question may come from a generator that is in the middle of its work on this area.
    const ScopedRestore extent(eng.mapExtent());
    const ScopedRestore window(eng.rasterWindow());
    BuildAreaOutlineRaster(eng, iftr, AreaHoles::Cut);
  }
  return *area.interiorPoint();
}

}  // namespace pondra
