/*
 * Tests how curved text inside an area is ranked, how a curve is kept with its position, and
 * whether a label's edges meet the area's raster. The ranking tests add curves with AddCurve, run
 * the filters and compare ranks in the order of adding. The other two set the engine's shared
 * state themselves, as input to the calls that follow.
 */
#include "positions/area/inside/area_filters.h"

#include "engine/paths/chord_cursor.h"
#include "engine/paths/working_path_state.h"
#include "engine/records/filter_scratch.h"
#include "layout/path/curve_fit_state.h"
#include "layout/path/position_curve.h"
#include "positions/area/inside/curve_ranks.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_window_scope.h"
#include "support/ranking_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

using testing::ElementsAre;

class AreaFilters : public RankingFixture {
 protected:
  AreaFilters() {
    map.areaClass()->SetPlacementCode(AreaPlacementCode::Curved);
    // An L: the left arm spans x 100 to 200 and y 100 to 300, and the bay beside it is x and y 200
    // to 300.
    map.AddArea({{100, 100}, {100, 300}, {200, 300}, {200, 200}, {300, 200}, {300, 100}, {100, 100}}, u"Lake");
    Prepare();
  }

  /// Level text at height `y` in the area's left arm, at `size` percent.
  TrialPosition& AddCurve(float psnId, float size, double y = 150.0) {
    TrialPosition& position = AddPositionTo(c_label, {150, y});
    position.crvId = 1;
    position.psnId = psnId;
    position.rdcFactor = {size, size};
    // StorePositionCurve is passed no coefficients and takes them from here, so they must be set
    // before the call.
    eng.curveFit().g_curveCoefficients = {0.0, 0.0, 0.0, y};
    // The text is laid at `psnId` percent of its line.
    StorePositionCurve(eng, c_label, LabelPositionCount(eng, c_label), {{140, y}, {640, y}}, 2, 0);
    return position;
  }
};

TEST_F(AreaFilters, HorizontalTextIsSecondChoiceForACurvedClass) {
  AddCurve(50, 100).zoneId = 1;
  AddCurve(50, 100).zoneId = 2;
  RankCurvedAreaPositionsByZone(eng, c_label, FilterMode::All);
  RankCurvedAreaPositionsByFit(eng, c_label, FilterMode::All);
  EXPECT_THAT(Ranks(), ElementsAre(2, 0));
}

TEST_F(AreaFilters, ASecondFamilyThatIsNoLargerIsRejectedAndCostsTheFirstNothing) {
  AddCurve(1, 100);
  AddCurve(2, 100);
  RankCurvedAreaPositionsByFit(eng, c_label, FilterMode::All);
  EXPECT_THAT(Ranks(), ElementsAre(0, 7));
}

TEST_F(AreaFilters, ALargerSecondFamilyWinsWhereItLiesDeepInTheArea) {
  AddCurve(1, 70);
  AddCurve(2, 100);
  // At y 150 a line runs 50 above the area's lower edge, but at 295 it is only 5 below the top of
  // the arm: the same family and size then end at rank 7 instead of 0.
  AddCurve(2, 100, 295.0);
  RankCurvedAreaPositionsByFit(eng, c_label, FilterMode::All);
  EXPECT_THAT(Ranks(), ElementsAre(2, 0, 7));
}

TEST_F(AreaFilters, APositionKeepsTheCoefficientsOfItsDegree) {
  const int ipos = AddPosition();
  // Only slots 1 to 3 of these six come back after the load: the 9, the 4 and the 5 are not kept.
  eng.curveFit().g_curveCoefficients = {9, 1, 2, 3, 4, 5};
  eng.workingPaths().slots[2].MutablePoints() = {{0, 0}, {75, 100}};
  StorePositionCurve(eng, c_label, ipos, {{1, 2}, {3, 4}}, 2, 2);
  EXPECT_NEAR(Position(ipos).curve->CrvLenNorm, 0.25, 0.001);

  eng.curveFit().g_curveCoefficients = {};
  LoadPositionCurve(eng, c_label, ipos, 4);
  EXPECT_EQ(eng.curveFit().g_curveCoefficients, (CurveCoefficients{0, 1, 2, 3}));
  EXPECT_THAT(eng.chordCursor().g_chordEnd.point, IsAt(Point2D{3, 4}));
}

TEST_F(AreaFilters, ALabelTouchesItsAreaWhereAnEdgeReachesIntoIt) {
  SelectCurrentLabel(eng, c_label);
  BuildAreaOutlineRaster(eng, 1, AreaHoles::Cut);
  const LocalWindowScope localWindow(eng, 1);
  eng.filterScratch().g_edgeSamples = 2;
  const auto touches = [&](const Envelope& box) {
    // The box reaches the check through the shared corner state, as only its centre is passed.
    eng.corners().Resize(Quad::c_numCorners);
    eng.corners().SetCellAt(0, QuadFromEnvelope(box));
    eng.corners().g_searchBox = box;
    return LabelEdgeCrossesAreaGrid(eng, c_label, EnvelopeCentre(box));
  };
  // The left end, at x 190, lies in the arm and the rest over the bay: a label partly in the area
  // counts as touching.
  EXPECT_TRUE(touches({190, 240, 230, 250}));
  EXPECT_FALSE(touches({210, 240, 250, 250})) << "in the bay";
  EXPECT_FALSE(touches({-900, -900, -860, -890}));
}

}  // namespace
}  // namespace pondra
