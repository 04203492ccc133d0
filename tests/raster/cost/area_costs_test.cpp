#include "raster/cost/area_costs.h"

#include <array>

#include "engine/store/store_fixture.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/score_state.h"

namespace pondra {
namespace {

/// A window of three columns and three rows that begins at column 2 and row 3, so that the sums of a column are read
/// from their offsets in the window.
class AreaCostsTest : public StoreFixture {
 protected:
  static constexpr CellRect c_window{2, 3, 4, 5};

  AreaCostsTest() {
    grid.window = c_window;
    // By column, bottom to top: the layer of each cell and its distance from the centre.
    constexpr std::array<std::array<int32_t, 3>, 3> c_layers{{{0, 2, 1}, {1, 1, 0}, {2, 0, 2}}};
    constexpr std::array<std::array<int32_t, 3>, 3> c_distances{{{5, 4, 3}, {2, 1, 6}, {7, 8, 9}}};
    for (size_t column = 0; column < 3; ++column) {
      for (size_t row = 0; row < 3; ++row) {
        const auto at = [&](AreaGrid& cells) -> int32_t& {
          return cells.Cell(c_window.firstColumn + static_cast<int32_t>(column),
                            c_window.firstRow + static_cast<int32_t>(row));
        };
        at(grid.work) = c_layers[column][row];
        at(grid.centreDistance) = c_distances[column][row];
      }
    }
  }

  struct Sums {
    int32_t score;
    int32_t blocked;
    friend bool operator==(const Sums&, const Sums&) = default;
  };

  Sums Add(const CellRect& cells) {
    ScoreState& state = eng.scoreState();
    state.g_rasterScore = state.g_rasterBlocked = 0;
    AddAreaGridCost(eng, cells);
    return {state.g_rasterScore, state.g_rasterBlocked};
  }

  LocalAreaGrid& grid = eng.localAreaGrid();
};

TEST_F(AreaCostsTest, TheColumnSumsGiveWhatTheCellsGive) {
  struct Case {
    int32_t mode;
    AreaCellCosts costs;
    CellRect cells;
    Sums expected;
  };
  constexpr int32_t c_huge = 1'000'000'000;
  const Case cases[] = {
      // Each cell outside the area is counted; the others cost twice their layer and their distance.
      {c_areaSearchInside, {0, 0, 2, 1}, c_window, {13 + 7 + 24, 3}},
      {c_areaSearchInside, {0, 0, 2, 1}, {2, 4, 4, 5}, {13 + 3 + 13, 2}},
      // A cell outside the area costs 3 times 2.
      {c_areaSearchOverrunning, {3, 2, 4, 1}, c_window, {30 + 23 + 46, 0}},
      // Distances, up to the first cell of layer 1, which blocks the rest: the top of the first column.
      {c_areaSearchOutside, {1, 1, 1, 1}, c_window, {5 + 4 + 3, 1}},
      {c_areaSearchOutside, {1, 1, 1, 1}, {3, 4, 4, 4}, {1, 1}},
      // Cells outside the area cost the most a score holds less a little, the others a little below 0: the score is
      // full after the sixth cell and the eighth, and falls by 9 after the last.
      {c_areaSearchOverrunning, {1, c_huge, 0, -1}, c_window, {c_huge - 9, 0}},
  };
  for (const Case& test : cases) {
    grid.g_areaGenMode = test.mode;
    grid.m_areaGenTable[test.mode - 1] = test.costs;
    EXPECT_EQ(Add(test.cells), test.expected) << test.mode << " cell by cell";
    const AreaColumnSumsScope columnSums(eng);
    EXPECT_EQ(Add(test.cells), test.expected) << test.mode << " by column";
  }
}

TEST_F(AreaCostsTest, TheColumnSumsReadNothingOfRowsBeyondTheWindow) {
  grid.g_areaCentre = {0.5, 0.5};
  grid.g_areaGenMode = c_areaSearchOverrunning;
  const Sums cellByCell = Add({2, 9, 4, 12});
  const AreaColumnSumsScope columnSums(eng);
  EXPECT_EQ(Add({2, 9, 4, 12}), cellByCell);
}

TEST_F(AreaCostsTest, TheColumnSumsServeNoOtherModeOrWindow) {
  grid.g_areaGenMode = c_areaSearchInside;
  const AreaColumnSumsScope columnSums(eng);
  // A cell outside the area costs 0 times 2 in the mode that the table starts with.
  grid.g_areaGenMode = c_areaSearchOverrunning;
  EXPECT_EQ(Add(c_window), (Sums{24 + 17 + 40, 0}));
  grid.g_areaGenMode = c_areaSearchInside;
  grid.window.lastRow = 4;
  EXPECT_EQ(Add({2, 3, 4, 4}), (Sums{8 + 7 + 11, 2}));
}

}  // namespace
}  // namespace pondra
