#include "positions/common/layout/leader_anchor.h"

#include <cmath>

#include "positions/common/layout/label_geometry.h"
#include "raster/labels/box_rectangle.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

using LeaderAnchor = LayoutFixture;

TEST_F(LeaderAnchor, MovesToThePointOfTheLineNearestToTheLabel) {
  map.lineClass().SetBox({.type = PondraEngine::BoxType::SimpleCallout});
  map.AddLine({{0, 50}, {400, 50}}, u"Oslo");
  Measure();
  const int ipos = AddPosition();
  TrlPsn_SetFtrAnchor(eng, c_label, ipos, {400, 50});
  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
  EXPECT_NEAR(Position(ipos).ftrAnchor->x, 100.0, 20.0);
  EXPECT_EQ(Position(ipos).ftrAnchor->y, 50.0);
}

// A plain callout leaves the lower left corner of its label, so its anchor is the point of the line nearest to that
// corner, which for a long label lies far from the label's middle and from the point nearest to the middle.
TEST_F(LeaderAnchor, TakesThePointOfTheLineNearestToTheCornerThatTheLeaderLeaves) {
  map.lineClass().SetBox({.type = PondraEngine::BoxType::SimpleCallout});
  map.AddLine({{0, 40}, {400, 40}}, u"Trondheim Bergen Stavanger Kristiansand");
  Measure();
  // Its 21 points lie 20 apart, at x = 0, 20, ..., 400.
  SetLabelGeometry({{0, 40}, {400, 40}});
  for (const double x : {151.0, 211.0, 262.0, 330.0}) {
    SCOPED_TRACE(x);
    const int ipos = AddPosition({x, 100});
    TrlPsn_SetFtrAnchor(eng, c_label, ipos, {1000, 40});
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    const Quad footprint = LabelFootprintCorners(eng, c_label, ipos);
    double left = footprint.corners[0].x;
    for (const Point2D corner : footprint.corners) left = std::min(left, corner.x);
    ASSERT_LT(left, x - 100.0);
    const double nearest = std::max(0.0, 20.0 * std::round(left / 20.0));
    EXPECT_EQ(Position(ipos).ftrAnchor->x, nearest);
    EXPECT_EQ(Position(ipos).ftrAnchor->y, 40.0);
  }
}

}  // namespace
}  // namespace pondra
