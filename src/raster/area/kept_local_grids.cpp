#include "raster/area/kept_local_grids.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "model/features/area/kept_rings.h"
#include "model/features/feature_tables.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/raster_window.h"
#include "support/bit_key.h"
#include "support/exact_memo.h"
#include "support/recent_entries.h"

namespace pondra {

/// A local grid as a build left it.
struct KeptLocalGrid {
  Envelope ftrWindow;
  CellRect laid;  ///< The grid as it was first laid over the area, with its margin: the cells that the build cleared.
  CellRect window;
  Point2D origin;
  double cellWidth = 1.0;
  double cellHeight = 1.0;
  double cellRatio = 1.0;
  // The cells of `laid` of the work grid and the layers, and those of `window` of the distances, column by column. The
  // first two hold costs and depths of a grid of at most 100 cells a side, and are kept in 16 bits.
  std::vector<int16_t> work;
  std::vector<int16_t> layers;
  std::vector<int32_t> centreDistance;
  AreaPeeling peeling;
  Point2D centre;
  GridCell seedCell;
};

/// A kept grid, under the key of its build and the rings of its area.
using KeptLocalGridEntry = MemoEntry<KeptLocalGrid, RingsKey<std::tuple_size_v<LocalGridKeyBits>>>;
/// The bytes of a kept grid and of the copy of its rings.
struct KeptLocalGridBytes {
  size_t operator()(const KeptLocalGridEntry& kept) const;
};
/// The grids kept take no more bytes than this: enough for the grids of hundreds of areas that a stage labels again and
/// again in turn. A new grid takes the place of the oldest.
inline constexpr size_t c_keptLocalGridBytes = size_t{32} << 20;
struct LocalGridMemo
    : KeyedMemo<KeptLocalGridEntry::Key, KeptLocalGrid,
                BudgetEntries<KeptLocalGridEntry, KeptLocalGridBytes, c_keptLocalGridBytes>, RingsHash> {};

LocalAreaGrid::LocalAreaGrid() = default;
LocalAreaGrid::LocalAreaGrid(const LocalAreaGrid&) = default;
LocalAreaGrid::LocalAreaGrid(LocalAreaGrid&&) = default;
LocalAreaGrid& LocalAreaGrid::operator=(const LocalAreaGrid&) = default;
LocalAreaGrid& LocalAreaGrid::operator=(LocalAreaGrid&&) = default;
LocalAreaGrid::~LocalAreaGrid() = default;

namespace {

size_t CellCount(const CellRect& cells) {
  return static_cast<size_t>(cells.lastColumn - cells.firstColumn + 1) *
         static_cast<size_t>(cells.lastRow - cells.firstRow + 1);
}

/// The cells of `window`, column by column; nothing when one does not fit in a `Cell`.
template <class Cell>
std::optional<std::vector<Cell>> CopyOfCells(const AreaGrid& grid, const CellRect& window) {
  std::vector<Cell> cells;
  cells.reserve(CellCount(window));
  for (int32_t column = window.firstColumn; column <= window.lastColumn; ++column) {
    for (const int32_t value : grid.ColumnCells(column, window.Rows())) {
      if (!std::in_range<Cell>(value)) return std::nullopt;
      cells.push_back(static_cast<Cell>(value));
    }
  }
  return cells;
}

template <class Cell>
void RestoreCells(AreaGrid& grid, const CellRect& window, const std::vector<Cell>& cells) {
  auto next = cells.begin();
  for (int32_t column = window.firstColumn; column <= window.lastColumn; ++column) {
    const std::span<int32_t> part = grid.ColumnCells(column, window.Rows());
    std::copy_n(next, part.size(), part.begin());
    next += static_cast<ptrdiff_t>(part.size());
  }
}

using GridProbe = RingsProbe<std::tuple_size_v<LocalGridKeyBits>>;

GridProbe ProbeOf(const Eng& eng, const LocalGridKey& key) {
  return {.glance = key.bits, .area = &FeatureObject(eng, key.iftr)};
}

/// The grid as `SetupLocalRasterWindow` lays it over the area, with its margin: what `StartEmptyLocalGrid` clears.
CellRect LaidCells(const Eng& eng) {
  const int32_t count = LocalRasterCellCount(eng);
  return WithMargin(CellRect{1, 1, count, count});
}

}  // namespace

size_t KeptLocalGridBytes::operator()(const KeptLocalGridEntry& kept) const {
  const KeptLocalGrid& grid = kept.value;
  return sizeof(KeptLocalGrid) + sizeof(KeptRings) + kept.key.rings.HeldBytes() +
         sizeof(int16_t) * (grid.work.size() + grid.layers.size()) + sizeof(int32_t) * grid.centreDistance.size();
}

LocalGridKey KeyOfLocalGrid(const Eng& eng, int iftr, LocalGridBuild build, AreaHoles holes) {
  const Feature& feature = FeatureObject(eng, iftr);
  const Envelope& envelope = eng.featureStore().m_ftrWindow;
  const CellRect laid = LaidCells(eng);
  // A closed outline is drawn from its rings alone, which copies of one area share; any other is drawn by tests of
  // the feature.
  const int32_t drawnFeature = IsClosedFeature(eng, iftr) ? 0 : iftr;
  return {
      .bits = {static_cast<uint64_t>(build) | static_cast<uint64_t>(holes) << 8 |
                   static_cast<uint64_t>(static_cast<uint32_t>(drawnFeature)) << 32,
               static_cast<uint64_t>(static_cast<uint32_t>(feature.geometry().count())) |
                   static_cast<uint64_t>(feature.holes().size()) << 32,
               Bits(envelope.xmin), Bits(envelope.ymin), Bits(envelope.xmax), Bits(envelope.ymax),
               static_cast<uint64_t>(static_cast<uint32_t>(laid.lastColumn)), Bits(eng.rasterWindow().cellDiagonal)},
      .iftr = iftr};
}

bool RestoreKeptLocalGrid(Eng& eng, const LocalGridKey& key) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  if (grid.keptGrids->empty()) return false;
  const KeptLocalGrid* const found = grid.keptGrids->Find(ProbeOf(eng, key), RunShortcuts(eng));
  if (!found) return false;
  const KeptLocalGrid& kept = *found;
  eng.featureStore().m_ftrWindow = kept.ftrWindow;
  grid.window = kept.window;
  grid.origin = kept.origin;
  grid.cellWidth = kept.cellWidth;
  grid.cellHeight = kept.cellHeight;
  grid.cellRatio = kept.cellRatio;
  RestoreCells(grid.work, kept.laid, kept.work);
  RestoreCells(grid.layers, kept.laid, kept.layers);
  RestoreCells(grid.centreDistance, kept.window, kept.centreDistance);
  grid.peeling = kept.peeling;
  grid.g_areaCentre = kept.centre;
  grid.seedCell = kept.seedCell;
  ComputeMapExtent(eng);
  RestoreFullRasterWindow(eng);
  return true;
}

void KeepLocalGrid(Eng& eng, const LocalGridKey& key) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  const Shortcuts shortcuts = RunShortcuts(eng);
  const GridProbe probe = ProbeOf(eng, key);
  if (!grid.keptGrids->AskedBefore(probe, shortcuts)) return;
  KeptLocalGrid kept;
  kept.ftrWindow = eng.featureStore().m_ftrWindow;
  kept.laid = LaidCells(eng);
  kept.window = grid.window;
  kept.origin = grid.origin;
  kept.cellWidth = grid.cellWidth;
  kept.cellHeight = grid.cellHeight;
  kept.cellRatio = grid.cellRatio;
  std::optional<std::vector<int16_t>> work = CopyOfCells<int16_t>(grid.work, kept.laid);
  std::optional<std::vector<int16_t>> layers = CopyOfCells<int16_t>(grid.layers, kept.laid);
  if (!work || !layers) return;
  kept.work = std::move(*work);
  kept.layers = std::move(*layers);
  kept.centreDistance = *CopyOfCells<int32_t>(grid.centreDistance, kept.window);
  kept.peeling = grid.peeling;
  kept.centre = grid.g_areaCentre;
  kept.seedCell = grid.seedCell;
  grid.keptGrids->Keep({.glance = key.bits, .rings = KeptRings(*probe.area)}, std::move(kept), shortcuts);
}

void ForgetKeptLocalGrids(Eng& eng) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  grid.keptGrids->Clear();
}

}  // namespace pondra
