/*
 * Adds what a rectangle of grid cells costs to the shared score state. `AddAreaGridCost` splits
 * the rectangle at the local window: each strip beyond it is priced as a whole from one middle
 * cell, then the part inside is read cell by cell. The sums are added to and not reset here, and
 * both stop at their maximum, which `AreaCellsBeyondWindowAddNothing` relies on.
 */
#include "raster/cost/area_costs.h"

#include <algorithm>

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

// Widened so that adding the ends cannot overflow. An odd sum is cut towards zero: 3 to 6 gives 9
// / 2 = 4.
int32_t MiddleOf(CellRange range) { return static_cast<int32_t>((int64_t{range.first} + range.last) / 2); }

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
    // A negative cost counts as 0, so a strip cannot lower the score. In mode outside, 20 cells at
    // distance 7 add 140.
    AddCost(SaturatingMul(CellCount(strip), std::max(cost, 0)));
  }

  void AddGridCells(const CellRect& cells) {
    for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
      for (int32_t row = cells.firstRow; row <= cells.lastRow; ++row) {
        if (!AddCell(m_grid.work.Cell(column, row), m_grid.centreDistance.Cell(column, row))) return;
      }
    }
  }

 private:
  /// Whether the cells after this one still count.
  bool AddCell(int32_t layer, int32_t distance) {
    if (m_search == AreaSearch::Outside) {
      // Added before the test, so the first blocking cell still adds its own distance; the cells
      // after it, column by column, do not count.
      AddCost(distance);
      if (layer == c_blockingCell) m_state.g_rasterBlocked = 1;
      return layer != c_blockingCell;
    }
    // Layer 0 goes to the count alone here, so `CellCost` prices a cell outside the area in mode
    // overrunning only.
    if (m_search == AreaSearch::Inside && layer == 0) {
      CountBlocked(1);
    } else {
      AddCost(CellCost(layer, distance));
    }
    return true;
  }

  int64_t CellCost(int64_t layer, int64_t distance) const {
    const int64_t ofLayer =
        layer == 0 ? int64_t{m_costs.outsideValue} * m_costs.outsideWeight : layer * m_costs.layerWeight;
    return ofLayer + distance * m_costs.distanceWeight;
  }

  void AddCost(int64_t cost) { m_state.g_rasterScore = SaturateScore(m_state.g_rasterScore + cost); }
  void CountBlocked(int32_t count) { m_state.g_rasterBlocked = SaturatingAdd(m_state.g_rasterBlocked, count); }

  const Eng& m_eng;
  const LocalAreaGrid& m_grid;
  AreaSearch m_search;
  const AreaCellCosts& m_costs;
  ScoreState& m_state;
};

}  // namespace

void AddAreaGridCost(Eng& eng, const CellRect& cells) {
  const CellRect& window = eng.localAreaGrid().window;
  AreaCostSum sum(eng);
  // With columns 1 to 10 and a window of 3 to 8, columns 1 to 2 and 9 to 10 go in as strips; the
  // grid is read just where the window holds it.
  for (const CellRect& strip : StripsOutside(cells, window)) sum.AddStrip(strip);
  sum.AddGridCells(cells.ClippedTo(window));
}

bool AreaCellsBeyondWindowAddNothing(const Eng& eng) {
  const ScoreState& state = eng.scoreState();
  const int32_t fed =
      eng.localAreaGrid().g_areaGenMode == c_areaSearchInside ? state.g_rasterBlocked : state.g_rasterScore;
  return fed >= c_maxScore;
}

}  // namespace pondra
