#include "raster/area/kept_local_grids.h"

#include <algorithm>
#include <bit>
#include <span>

#include "engine/run/map_extent.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "model/features/feature_tables.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

/// So many grids are kept; a new one takes the place of the oldest. A search keeps to one area at a time.
constexpr size_t c_keptGrids = 8;

uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

/// A hash of 128 bits of a sequence of doubles, in two lanes. Two outlines that differ are all but certain never to
/// share one.
class GridInputHash {
 public:
  void Add(std::span<const double> values) {
    for (const double value : values) Add(value);
  }
  void Add(double value) {
    uint64_t& lane = m_lanes[m_next++ & 1];
    lane = (lane ^ Bits(value)) * c_multiplier;
  }
  std::array<uint64_t, 2> Result() const { return {Finish(m_lanes[0] ^ m_next), Finish(m_lanes[1])}; }

 private:
  static constexpr uint64_t c_multiplier = 0x9e3779b97f4a7c15 | 1;
  static uint64_t Finish(uint64_t hash) {
    hash ^= hash >> 31;
    hash *= 0x94d049bb133111eb;
    return hash ^ (hash >> 29);
  }
  std::array<uint64_t, 2> m_lanes{0x243f6a8885a308d3, 0x13198a2e03707344};
  uint64_t m_next = 0;
};

/// The grid as `SetupLocalRasterWindow` lays it over the area, with its margin: what `StartEmptyLocalGrid` clears.
CellRect LaidCells(const Eng& eng) {
  const int32_t count = LocalRasterCellCount(eng);
  return WithMargin(CellRect{1, 1, count, count});
}

}  // namespace

LocalGridKey KeyOfLocalGrid(const Eng& eng, int iftr, LocalGridBuild build, AreaHoles holes) {
  const Feature& feature = FeatureObject(eng, iftr);
  GridInputHash outline;
  outline.Add(feature.geometry().x());
  outline.Add(feature.geometry().y());
  GridInputHash cut;
  for (const Polyline& hole : feature.holes()) {
    cut.Add(static_cast<double>(hole.Size()));
    for (const Point2D point : hole) cut.Add(std::array{point.x, point.y});
  }
  const std::array<uint64_t, 2> ofOutline = outline.Result();
  const std::array<uint64_t, 2> ofHoles = cut.Result();
  const Envelope& envelope = eng.featureStore().m_ftrWindow;
  const CellRect laid = LaidCells(eng);
  return {{static_cast<uint64_t>(build) | static_cast<uint64_t>(holes) << 8 |
               static_cast<uint64_t>(static_cast<uint32_t>(iftr)) << 32,
           static_cast<uint64_t>(feature.geometry().count()), ofOutline[0], ofOutline[1], ofHoles[0], ofHoles[1],
           Bits(envelope.xmin), Bits(envelope.ymin), Bits(envelope.xmax), Bits(envelope.ymax),
           static_cast<uint64_t>(static_cast<uint32_t>(laid.lastColumn)), Bits(eng.rasterWindow().cellDiagonal)}};
}

bool RestoreKeptLocalGrid(Eng& eng, const LocalGridKey& key) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  const auto found = std::find_if(grid.keptGrids.begin(), grid.keptGrids.end(),
                                  [&](const KeptLocalGrid& kept) { return kept.key == key.bits; });
  if (found == grid.keptGrids.end()) return false;
  const KeptLocalGrid& kept = *found;
  eng.featureStore().m_ftrWindow = kept.ftrWindow;
  grid.window = kept.window;
  grid.origin = kept.origin;
  grid.cellWidth = kept.cellWidth;
  grid.cellHeight = kept.cellHeight;
  grid.cellRatio = kept.cellRatio;
  CopyGridWindow(grid.work, kept.work, kept.laid);
  CopyGridWindow(grid.layers, kept.layers, kept.laid);
  CopyGridWindow(grid.centreDistance, kept.centreDistance, kept.window);
  grid.peeling = kept.peeling;
  grid.g_areaCentre = kept.centre;
  grid.seedCell = kept.seedCell;
  ComputeMapExtent(eng);
  RestoreFullRasterWindow(eng);
  return true;
}

void KeepLocalGrid(Eng& eng, const LocalGridKey& key) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  if (grid.keptGrids.size() >= c_keptGrids) grid.keptGrids.pop_front();
  KeptLocalGrid& kept = grid.keptGrids.emplace_back();
  kept.key = key.bits;
  kept.ftrWindow = eng.featureStore().m_ftrWindow;
  kept.laid = LaidCells(eng);
  kept.window = grid.window;
  kept.origin = grid.origin;
  kept.cellWidth = grid.cellWidth;
  kept.cellHeight = grid.cellHeight;
  kept.cellRatio = grid.cellRatio;
  CopyGridWindow(kept.work, grid.work, kept.laid);
  CopyGridWindow(kept.layers, grid.layers, kept.laid);
  CopyGridWindow(kept.centreDistance, grid.centreDistance, kept.window);
  kept.peeling = grid.peeling;
  kept.centre = grid.g_areaCentre;
  kept.seedCell = grid.seedCell;
}

void ForgetKeptLocalGrids(Eng& eng) { eng.localAreaGrid().keptGrids.clear(); }

}  // namespace pondra
