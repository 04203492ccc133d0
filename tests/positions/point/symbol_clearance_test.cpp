/*
 * Tests how far a point symbol stands from a label, from the basic outline operations up to whole
 * symbols. The outline tests work on the outline and label box held by the engine, which each of
 * them fills before calling. The clearance tests place symbols beside, across and around a label
 * whose geometry has been built. Two cut-offs, set before each measurement, decide how exact a
 * result has to be: a near one for conflicts and a far one for graded clearance.
 */
#include "positions/point/symbol_clearance.h"

#include <cmath>

#include "engine/run/quality_settings.h"
#include "layout/label_geometry.h"
#include "layout/measures/distance_cutoffs.h"
#include "layout/measures/label_distances.h"
#include "model/features/label_outline.h"
#include "model/features/point_symbol_outline.h"
#include "model/features/symbol_outline.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

using SymbolOutline = LayoutFixture;
using SymbolClearance = LayoutFixture;

TEST_F(SymbolOutline, LocatesPointsAlsoOnRaysThroughVertices) {
  eng.labelOutline() = PointSymbolShape(PointShape::Star, 18, 18);
  const auto locate = [&](Point2D point) { return PointInSymbolOutline(eng, point, {-9, -9, 9, 9}); };

  // (0, 0) and (-8, 0) lie level with (9, 0), where the outline reaches the side of its box, so a
  // ray along that level meets the outline right there.
  for (const Point2D point : {Point2D{0, 0}, {-8, 0}, {0, 3}}) EXPECT_EQ(locate(point), OutlineLocation::Inside);
  for (const Point2D point : {Point2D{9, 0}, {6, 1.5}}) EXPECT_EQ(locate(point), OutlineLocation::OnOutline);
  // (-5, 9) and (-5, 3) lie within the box but between the star's arms, so a test against the box
  // alone wouldn't do. (10, 0) lies beyond the box.
  for (const Point2D point : {Point2D{-5, 9}, {-5, 3}, {10, 0}}) EXPECT_EQ(locate(point), OutlineLocation::Outside);
}

TEST_F(SymbolOutline, ATurnedBoxReducesToItsExtremePoints) {
  LabelOutline& outline = eng.labelOutline();
  outline = {.vertices = {{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}}, .count = 5};

  // The cosine is 0.8 and the sine 0.6, which gives whole coordinates: (10, 5) goes to (8 - 3, 6 +
  // 4) = (5, 10). The extreme points are taken from the turned outline, so the turn comes first.
  RotateLabelOutline(eng, std::atan2(3.0, 4.0) * 180.0 / M_PI);
  FindExtremePoints(eng);

  // The order is leftmost, lowest, rightmost, highest, and the leftmost again to close the ring.
  const Point2D expected[] = {{-3, 4}, {0, 0}, {8, 6}, {5, 10}, {-3, 4}};
  for (int number = 1; number <= 5; ++number) EXPECT_THAT(outline.Vertex(number), IsAt(expected[number - 1]));
}

TEST_F(SymbolClearance, BoxDistanceIsExactBelowTheCutoffOfItsMode) {
  eng.corners().g_searchBox = {0, 0, 20, 10};
  eng.distanceCutoffs() = {3, 10};
  const struct {
    Point2D point;
    double conflict;
    double graded;
  } cases[] = {{{2, 5}, -2, -2}, {{10, 25}, 15, 15}, {{-2, 5}, 2, 2},  {{-9, 5}, 4, 9},
               {{32, 5}, 4, 11}, {{23, -4}, 4, 5},   {{-1, 22}, 4, 11}};

  // A distance past the mode's cut-off comes back as the cut-off plus 1: (32, 5) is 12 away and
  // gives 4 or 11. (23, -4) is 3 across and 4 down, so 5 when graded but 4 for conflicts. Points
  // inside are negative by the depth to the nearest side. (10, 25), straight above the box, gives
  // its full 15 in both modes.
  for (const auto& test : cases) {
    EXPECT_EQ(PointToBoxDistance(eng, test.point, ClearanceMode::Conflict), test.conflict) << test.point.x;
    EXPECT_EQ(PointToBoxDistance(eng, test.point, ClearanceMode::Graded), test.graded) << test.point.x;
  }
}

TEST_F(SymbolClearance, IsMeasuredFromACircleOrFromAnOutline) {
  // The label covers x from 88 to 112.
  map.AddPoint({50, 50}, u"Oslo");
  map.AddPoint({122, 100}).SetSymbol(eng.CreatePointSymbol(PointShape::Circle, 6, 6, 0));
  map.AddPoint({122, 100}).SetSymbol(eng.CreatePointSymbol(PointShape::Rectangle, 6, 8, 0));
  Measure();
  const int ipos = AddPosition();
  BuildLabelGeometry(eng, c_label, OutlineCase::CharacterBoxes, ipos);
  // The box measure reads the label geometry that was built last, while the other is told the
  // label and position; both have to agree.
  const auto expectClearance = [&](int iftr, double expected) {
    EXPECT_NEAR(MeasureSymbolToLabel(eng, iftr, ClearanceMode::Graded, c_label, ipos), expected, 1e-9);
    EXPECT_NEAR(MeasureSymbolToLabelBox(eng, iftr, ClearanceMode::Graded), expected, 1e-9);
  };

  eng.distanceCutoffs() = {1, 8};
  // Circle and rectangle both have their left edge at 119, and 119 - 112 = 7 is below the far
  // cut-off of 8, so it has to be exact.
  expectClearance(2, 7);
  expectClearance(3, 7);

  // The box's size is its diagonal, 10: beyond the far cut-off, an estimate will do.
  eng.distanceCutoffs() = {1, 2};
  // The symbol's centre is 10 from the label, and three quarters of its size are taken off. The
  // 2.5 is not the true 7, but it lies beyond the cut-off of 2 as well.
  EXPECT_NEAR(MeasureSymbolToLabel(eng, 3, ClearanceMode::Graded, c_label, ipos), 10 - 7.5, 1e-9);
  // Measuring has to leave the far cut-off as it was set.
  EXPECT_EQ(eng.distanceCutoffs().g_obstacleClearance, 2);

  eng.distanceCutoffs() = {1, 8};
  eng.quality().iqlt_sym = 1;
  // At this quality the symbol counts as a circle as wide as its diagonal: 10 - 5 = 5.
  expectClearance(3, 5);
}

// Measured against the parts read once, the points of an outline that lie beyond both cut-offs are passed over: below
// the far cut-off the clearance is exact, and beyond it it is only said to lie beyond.
TEST_F(SymbolClearance, IsExactBelowTheFarCutoffWhenThePartsAreReadOnce) {
  // The label covers x from 88 to 112 and y from 96 to 104. The squares have their left sides at 119, 110 and -50.
  map.AddPoint({50, 50}, u"Oslo");
  const int beside = 2;
  const int across = 3;
  const int around = 4;
  map.AddPoint({122, 100}).SetSymbol(eng.CreatePointSymbol(PointShape::Rectangle, 6, 6, 0));
  map.AddPoint({113, 100}).SetSymbol(eng.CreatePointSymbol(PointShape::Rectangle, 6, 6, 0));
  map.AddPoint({100, 100}).SetSymbol(eng.CreatePointSymbol(PointShape::Rectangle, 300, 300, 0));
  Measure();
  const int ipos = AddPosition();
  BuildLabelGeometry(eng, c_label, OutlineCase::CharacterBoxes, ipos);

  // Across the label, the square's corner (110, 97) is 2 inside the right side but 1 above the
  // lower one, hence -1. The large square encloses the label, yet its clearance is positive: from
  // its outline at -50 to the label's 88 is 138.
  const struct {
    int iftr;
    DistanceCutoffs cutoffs;
    double clearance;
  } cases[] = {
      {beside, {1, 8}, 7}, {beside, {1, 5}, 7}, {across, {0, 0}, -1}, {around, {0, 150}, 138}, {around, {0, 0}, 138},
  };
  for (const auto& test : cases) {
    eng.distanceCutoffs() = test.cutoffs;
    EXPECT_NEAR(MeasureSymbolToLabel(eng, test.iftr, ClearanceMode::Graded, c_label, ipos), test.clearance, 1e-9)
        << test.iftr;
    // Made anew in each case, after the cut-offs are set.
    LabelPartsDistances toLabel(eng, c_label, ipos);
    const double onceRead = MeasureSymbolToLabel(eng, test.iftr, ClearanceMode::Graded, toLabel);
    if (test.clearance < test.cutoffs.g_obstacleClearance) {
      EXPECT_NEAR(onceRead, test.clearance, 1e-9) << test.iftr;
    } else {
      // Past the far cut-off the value itself is left open, so only its side of the cut-off is
      // checked.
      EXPECT_GE(onceRead, test.cutoffs.g_obstacleClearance) << test.iftr;
    }
  }
}

}  // namespace
}  // namespace pondra
