/*
 * Covers the map extent, its grid of divisions and the rectangles in which a pass collects changed
 * areas. The constructor restores the corners before it computes the extent, because the
 * computation reads them. The change tests then grow, merge or end the rectangle of a slot and
 * read it back through ChangesOfPass.
 */
#include "engine/run/map_extent.h"

#include <cmath>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/records/corner_state.h"
#include "engine/run/change_tracking.h"
#include "raster/positions_near_cells.h"
#include "run/load.h"
#include "support/printers.h"

namespace pondra {
namespace {

class Extent : public EngineFixture {
 protected:
  Extent() {
    RestoreExtentCorners(eng);
    ComputeMapExtent(eng);
  }

  const Envelope& ChangesOfPass(int slot) { return eng.changeTracking().m_changeRects[slot]; }
};

TEST_F(Extent, IsAtLeastOneUnitEachWayAndHasAHundredSlices) {
  // The slice is the whole part plus one, held to 1..100: 41.0 gives 42, while 100.0 stays at 100.
  for (const auto& [x, slice] : {std::pair{-1e30, 1}, {0.9, 1}, {41.0, 42}, {100.0, 100}, {1e30, 100}}) {
    EXPECT_EQ(ExtentSliceIndex(eng, x), slice) << x;
  }
  // Equal x values would give width 0, which is raised to 1. The y values 50 and 10 give height
  // 40, so the diagonal is sqrt(1 + 1600) and y = 20 lies at 10 / 40.
  eng.mapExtent().m_extentCorners = {10, 50, 10, 10};
  ComputeMapExtent(eng);
  EXPECT_EQ(eng.mapExtent().width, 1.0);
  EXPECT_DOUBLE_EQ(eng.mapExtent().diagonal, std::sqrt(1601.0));
  EXPECT_EQ(ExtentPercentY(eng, 20), 25.0);
}

TEST_F(Extent, FilesAFeatureInTheOneDivisionThatHoldsIt) {
  for (const auto& [count, divisions] : {std::pair{35001, 8}, {35000, 7}, {10001, 5}, {1001, 3}, {1000, 2}}) {
    SetupExtentDivisions(eng, count);
    EXPECT_EQ(eng.mapExtent().m_numExtentDivs, divisions) << count;
  }
  const std::vector<Point2D> hairpin = {{40, 60}, {70, 70}, {10, 100}};
  eng.AddLineFeature(eng.CreateLineFeature(hairpin));
  eng.SetConnection(false);
  FortranLoad(eng);

  // Two divisions split the map at 50. The box spans x from 10 to 70, across the split, and gets
  // 0; both ends, at x = 40 and 10, lie in column 1.
  EXPECT_EQ(GridColumnContaining(eng, 1, GridSelector::Envelope), 0);
  EXPECT_EQ(GridColumnContaining(eng, 1, GridSelector::EndPoints), 1);
  EXPECT_EQ(GridRowContaining(eng, 1, GridSelector::Envelope), 2);
  EXPECT_EQ(GridColumnContaining(eng, Point2D{50, 0}), 2);
}

TEST_F(Extent, APassCollectsWhereLabelsWereAndWent) {
  AddPoint({50, 50});
  FortranLoad(eng);
  for (const int slot : {1, 2, 3}) EndPassChangeTracking(eng, slot, PassTracking::Off);

  eng.corners().g_searchBox = {10, 10, 20, 15};
  GrowChangeRectangles(eng, ChangeMode::RememberBox, 0, 0);
  eng.corners().g_searchBox = {15, 30, 25, 35};
  // Moved joins the remembered box with the present one, whereas Removed below takes the
  // remembered box alone.
  for (const int slot : {0, 1, 97}) GrowChangeRectangles(eng, ChangeMode::Moved, 0, slot);
  GrowChangeRectangles(eng, ChangeMode::Removed, 0, 2);
  GrowChangeRectangles(eng, ChangeMode::Removed, 1, 3);
  EXPECT_EQ(ChangesOfPass(1), (Envelope{10, 10, 25, 35}));
  EXPECT_EQ(ChangesOfPass(2), (Envelope{10, 10, 20, 15}));
  EXPECT_EQ(ChangesOfPass(3), (Envelope{46, 46, 54, 54}));
  MergeChangeRectangles(eng, 2, 3);
  EXPECT_EQ(ChangesOfPass(3), (Envelope{10, 10, 54, 54}));
}

TEST_F(Extent, APassOverTheWholeMapTouchesEveryLabel) {
  AddPoint({50, 50}, &AddPointClass());
  FortranLoad(eng);
  EXPECT_FALSE(LabelTouchesChangedArea(eng, 1, 0, 1)) << "it has no positions";

  BeginPassChangeTracking(eng, 1, PassTracking::WholeMap);
  GrowChangeRectangles(eng, ChangeMode::Moved, 1, 1);
  // A left edge beyond the right one marks an empty rectangle. Growth is skipped during a
  // whole-map pass; ending the pass fills in the full extent.
  EXPECT_EQ(ChangesOfPass(1), (Envelope{100, 100, 0, 0}));
  EndPassChangeTracking(eng, 1, PassTracking::WholeMap);
  EXPECT_EQ(ChangesOfPass(1), (Envelope{0, 0, 100, 100}));
  EXPECT_TRUE(LabelTouchesChangedArea(eng, 1, 0, 1));
  EndPassChangeTracking(eng, 97, PassTracking::WholeMap);
  EXPECT_TRUE(IsWholeMapChangedOff(eng));
}

}  // namespace
}  // namespace pondra
