#include "raster/cost/area_costs.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/eng.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/area/local_grid_queries.h"
#include "raster/cost/cell_sums.h"
#include "raster/cost/score_state.h"

namespace pondra {
namespace {

/// The values of `g_areaGenMode`, by what they make of a cell.
enum class AreaSearch {
  Inside = c_areaSearchInside,
  Overrunning = c_areaSearchOverrunning,
  Outside = c_areaSearchOutside,
};

/// What the work grid holds for a cell that blocks a position beside the area.
constexpr int32_t c_blockingCell = 1;

/// A cell that costs more than this, either way, is not summed with others in advance: a column of them could leave
/// the range of the sums.
constexpr int64_t c_mostSummedCellCost = int64_t{1} << 40;

int32_t MiddleOf(CellRange range) { return static_cast<int32_t>((int64_t{range.first} + range.last) / 2); }

int64_t CellCost(const AreaCellCosts& costs, int64_t layer, int64_t distance) {
  const int64_t ofLayer = layer == 0 ? int64_t{costs.outsideValue} * costs.outsideWeight : layer * costs.layerWeight;
  return ofLayer + distance * costs.distanceWeight;
}

/// What one cell adds in a search mode: its price, and whether it is counted instead (inside) or blocks (outside).
struct CellShare {
  int64_t price = 0;
  bool counted = false;
};

CellShare ShareOfCell(AreaSearch search, const AreaCellCosts& costs, int32_t layer, int32_t distance) {
  switch (search) {
    case AreaSearch::Inside:
      return layer == 0 ? CellShare{0, true} : CellShare{CellCost(costs, layer, distance), false};
    case AreaSearch::Overrunning:
      return {CellCost(costs, layer, distance), false};
    case AreaSearch::Outside:
      break;
  }
  return {distance, layer == c_blockingCell};
}

/// The cells of rows `rows` of one column, as the column sums give them.
struct ColumnShare {
  int64_t price = 0;
  int32_t counted = 0;
  bool mixedSigns = false;
};

int32_t RowsOfSums(const AreaColumnSums& sums) { return sums.window.lastRow - sums.window.firstRow + 1; }

ColumnShare ColumnShareOf(const AreaColumnSums& sums, int32_t column, CellRange rows) {
  const size_t base = static_cast<size_t>(column - sums.window.firstColumn) * static_cast<size_t>(RowsOfSums(sums) + 1);
  const size_t below = base + static_cast<size_t>(rows.first - sums.window.firstRow);
  const size_t through = base + static_cast<size_t>(rows.last - sums.window.firstRow + 1);
  const bool negative = sums.negative[through] != sums.negative[below];
  const bool positive = sums.positive[through] != sums.positive[below];
  return {sums.price[through] - sums.price[below], sums.counted[through] - sums.counted[below], negative && positive};
}

class AreaCostSum {
 public:
  explicit AreaCostSum(Eng& eng)
      : m_eng(eng),
        m_grid(eng.localAreaGrid()),
        m_search(AreaSearch{m_grid.g_areaGenMode}),
        m_costs(m_grid.m_areaGenTable[m_grid.g_areaGenMode - 1]),
        m_state(eng.scoreState()) {}

  void AddStrip(const CellRect& strip) {
    if (strip.Empty()) return;
    if (m_search == AreaSearch::Inside) return CountBlocked(CellCount(strip));

    const int32_t distance = CentreRingOfCell(m_eng, MiddleOf(strip.Columns()), MiddleOf(strip.Rows()));
    const int32_t cost = m_search == AreaSearch::Outside ? distance : SaturateScore(CellCost(0, distance));
    AddCost(SaturatingMul(CellCount(strip), std::max(cost, 0)));
  }

  /// `cells` lie in the window. With `readSums`, a column is taken from the column sums where they serve.
  void AddGridCells(const CellRect& cells, bool readSums) {
    if (cells.Empty()) return;
    const AreaColumnSums* const sums = readSums && SumsServe() ? &m_grid.columnSums : nullptr;
    for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
      if (sums && AddColumnFromSums(*sums, column, cells.Rows())) continue;
      for (int32_t row = cells.firstRow; row <= cells.lastRow; ++row) {
        if (!AddCell(m_grid.work.Cell(column, row), m_grid.centreDistance.Cell(column, row))) return;
      }
    }
  }

 private:
  bool SumsServe() const {
    const AreaColumnSums& sums = m_grid.columnSums;
    return sums.ready && sums.mode == m_grid.g_areaGenMode && sums.costs == m_costs && sums.window == m_grid.window;
  }

  /// Whether the column was added. A saturating sum of cells that all add at least 0, or all at most 0, is the sum of
  /// their total; cells of both signs, and a column that blocks, are added one by one.
  bool AddColumnFromSums(const AreaColumnSums& sums, int32_t column, CellRange rows) {
    const ColumnShare share = ColumnShareOf(sums, column, rows);
    if (share.mixedSigns || (m_search == AreaSearch::Outside && share.counted > 0)) return false;
    AddCost(share.price);
    if (m_search == AreaSearch::Inside) CountBlocked(share.counted);
    return true;
  }

  /// Whether the cells after this one still count.
  bool AddCell(int32_t layer, int32_t distance) {
    if (m_search == AreaSearch::Outside) {
      AddCost(distance);
      if (layer == c_blockingCell) m_state.g_rasterBlocked = 1;
      return layer != c_blockingCell;
    }
    if (m_search == AreaSearch::Inside && layer == 0) {
      CountBlocked(1);
    } else {
      AddCost(CellCost(layer, distance));
    }
    return true;
  }

  int64_t CellCost(int64_t layer, int64_t distance) const { return pondra::CellCost(m_costs, layer, distance); }

  void AddCost(int64_t cost) { m_state.g_rasterScore = SaturateScore(m_state.g_rasterScore + cost); }
  void CountBlocked(int32_t count) { m_state.g_rasterBlocked = SaturatingAdd(m_state.g_rasterBlocked, count); }

  const Eng& m_eng;
  const LocalAreaGrid& m_grid;
  AreaSearch m_search;
  const AreaCellCosts& m_costs;
  ScoreState& m_state;
};

/// False where a cell costs too much to be summed with others.
bool BuildColumnSums(LocalAreaGrid& grid) {
  AreaColumnSums& sums = grid.columnSums;
  const AreaSearch search{grid.g_areaGenMode};
  sums.mode = grid.g_areaGenMode;
  sums.costs = grid.m_areaGenTable[grid.g_areaGenMode - 1];
  sums.window = grid.window;
  if (grid.window.Empty()) return false;

  const size_t entries = static_cast<size_t>(grid.window.lastColumn - grid.window.firstColumn + 1) *
                         static_cast<size_t>(RowsOfSums(sums) + 1);
  sums.price.assign(entries, 0);
  sums.counted.assign(entries, 0);
  sums.negative.assign(entries, 0);
  sums.positive.assign(entries, 0);
  size_t entry = 0;
  for (int32_t column = grid.window.firstColumn; column <= grid.window.lastColumn; ++column) {
    for (int32_t row = grid.window.firstRow; row <= grid.window.lastRow; ++row, ++entry) {
      const CellShare share =
          ShareOfCell(search, sums.costs, grid.work.Cell(column, row), grid.centreDistance.Cell(column, row));
      if (std::llabs(share.price) > c_mostSummedCellCost) return false;
      sums.price[entry + 1] = sums.price[entry] + share.price;
      sums.counted[entry + 1] = sums.counted[entry] + (share.counted ? 1 : 0);
      sums.negative[entry + 1] = sums.negative[entry] + (share.price < 0 ? 1 : 0);
      sums.positive[entry + 1] = sums.positive[entry] + (share.price > 0 ? 1 : 0);
    }
    ++entry;
  }
  return true;
}

}  // namespace

void AddAreaGridCost(Eng& eng, const CellRect& cells) {
  const CellRect& window = eng.localAreaGrid().window;
  AreaCostSum sum(eng);
  for (const CellRect& strip : StripsOutside(cells, window)) sum.AddStrip(strip);
#ifndef NDEBUG
  // The column sums must give what the cells give one by one.
  ScoreState& state = eng.scoreState();
  const int32_t scoreBefore = state.g_rasterScore;
  const int32_t blockedBefore = state.g_rasterBlocked;
  sum.AddGridCells(cells.ClippedTo(window), false);
  const int32_t score = state.g_rasterScore;
  const int32_t blocked = state.g_rasterBlocked;
  state.g_rasterScore = scoreBefore;
  state.g_rasterBlocked = blockedBefore;
  sum.AddGridCells(cells.ClippedTo(window), true);
  assert(state.g_rasterScore == score && state.g_rasterBlocked == blocked);
#else
  sum.AddGridCells(cells.ClippedTo(window), true);
#endif
}

AreaColumnSumsScope::AreaColumnSumsScope(Eng& eng) : m_eng(eng) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  if (grid.columnSums.ready || grid.g_areaGenMode == c_areaSearchOff) return;
  m_owns = true;
  grid.columnSums.ready = BuildColumnSums(grid);
}

AreaColumnSumsScope::~AreaColumnSumsScope() {
  if (m_owns) m_eng.localAreaGrid().columnSums.ready = false;
}

}  // namespace pondra
