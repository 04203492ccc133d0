/*
 * Sorts lines into grid cells and then uses the sorted list to find overlapping neighbours. The
 * single test checks the listing, the range of positions that each cell occupies, and a search
 * limited to such ranges.
 */
#include "features/obstacles/cell_index.h"

#include <gmock/gmock.h>

#include "engine/records/obstacle_state.h"
#include "engine/store/store_fixture.h"
#include "features/obstacles/obstacle_groups.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using CellIndex = StoreFixture;

// The grid has two columns, which meet at x = 150, and two rows, which meet at y = 200.
TEST_F(CellIndex, SortsLinesByTheCellThatHoldsThemWhole) {
  const int upperRight = AddLine({{200, 300}, {250, 300}});
  const int acrossColumns = AddLine({{100, 300}, {199.995, 300}});
  const int lowerRight = AddLine({{200, 50}, {250, 50}});
  const int acrossRows = AddLine({{200.02, 60}, {200.02, 310}});
  const int acrossBoth = AddLine({{10, 10}, {290, 390}});
  const int upperRightToo = AddLine({{200, 350}, {250, 350}});
  // Neither a joined line nor a point may enter the list, which leaves six.
  SetFeatureDelCode(eng, AddLine(straightLine), EDelLabReason::AbsorbedByConnection);
  AddPoint();

  ASSERT_EQ(IndexFeaturesOfKindByCell(eng, PlacementKind::Line), 6);
  EXPECT_EQ(IndexFeaturesOfKindByCell(eng, PlacementKind::Street), 0);
  std::vector<std::pair<int, int>> listed;
  for (int position = 1; position <= 6; ++position) {
    listed.emplace_back(ListedFeature(eng, position), FeatureGroupCode(eng, ListedFeature(eng, position)));
  }
  EXPECT_THAT(listed, ElementsAre(FieldsAre(acrossColumns, -1002), FieldsAre(acrossRows, -2), FieldsAre(acrossBoth, 0),
                                  FieldsAre(lowerRight, 3), FieldsAre(upperRight, 4), FieldsAre(upperRightToo, 4)));
  // Entry 0 covers the lines that cross a cell border, at positions 1 to 3. Cells 1 and 2 are
  // empty, cell 3 holds position 4 and cell 4 holds positions 5 and 6.
  EXPECT_THAT(std::span(eng.obstacleGroups().m_ftrCellTable).first(5),
              ElementsAre(FieldsAre(1, 3), FieldsAre(0, 0), FieldsAre(0, 0), FieldsAre(4, 4), FieldsAre(5, 6)));

  // A leftover count that Reset must discard. The two calls then search positions 4 to 6 and add
  // those from 1 to 3. The gap of 0.005 to upperRight still counts as overlap, while the 0.025 to
  // acrossRows does not.
  eng.featureStore().m_numNeighbours = 3;
  CollectOverlappingFeaturesForConnection(eng, acrossColumns, ListStart::Reset, 4, 6);
  CollectOverlappingFeaturesForConnection(eng, acrossColumns, ListStart::Append, 1, 3);
  EXPECT_THAT(GroupListEntries(eng, 0, eng.featureStore().m_numNeighbours),
              ElementsAre(upperRight, acrossColumns, acrossBoth));
}

}  // namespace
}  // namespace pondra
