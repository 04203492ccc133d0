#include "raster/area/kept_local_grids.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/run/map_extent.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "model/features/feature_tables.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

/// The grids kept take no more bytes than this: enough for the grids of hundreds of areas that a stage labels again and
/// again in turn. A new grid takes the place of the oldest.
constexpr size_t c_keptGridBytes = size_t{32} << 20;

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

size_t BytesOf(const KeptLocalGrid& kept) {
  return sizeof(KeptLocalGrid) + sizeof(int16_t) * (kept.work.size() + kept.layers.size()) +
         sizeof(int32_t) * kept.centreDistance.size();
}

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
  // A closed outline is drawn from its rings alone, which copies of one area share; any other is drawn by tests of
  // the feature.
  const int32_t drawnFeature = IsClosedFeature(eng, iftr) ? 0 : iftr;
  return {{static_cast<uint64_t>(build) | static_cast<uint64_t>(holes) << 8 |
               static_cast<uint64_t>(static_cast<uint32_t>(drawnFeature)) << 32,
           static_cast<uint64_t>(feature.geometry().count()), ofOutline[0], ofOutline[1], ofHoles[0], ofHoles[1],
           Bits(envelope.xmin), Bits(envelope.ymin), Bits(envelope.xmax), Bits(envelope.ymax),
           static_cast<uint64_t>(static_cast<uint32_t>(laid.lastColumn)), Bits(eng.rasterWindow().cellDiagonal)}};
}

bool RestoreKeptLocalGrid(Eng& eng, const LocalGridKey& key) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  const auto found = grid.keptGrids.find(key.bits);
  if (found == grid.keptGrids.end()) return false;
  const KeptLocalGrid& kept = found->second;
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
  if (grid.keptGrids.contains(key.bits)) return;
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

  grid.keptBytes += BytesOf(kept);
  grid.keptGrids.emplace(key.bits, std::move(kept));
  grid.keptOrder.push_back(key.bits);
  while (grid.keptBytes > c_keptGridBytes) {
    const auto oldest = grid.keptGrids.find(grid.keptOrder.front());
    grid.keptBytes -= BytesOf(oldest->second);
    grid.keptGrids.erase(oldest);
    grid.keptOrder.pop_front();
  }
}

void ForgetKeptLocalGrids(Eng& eng) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  grid.keptGrids.clear();
  grid.keptOrder.clear();
  grid.keptBytes = 0;
}

}  // namespace pondra
