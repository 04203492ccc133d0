#include "layout/leader_anchor.h"

#include <cmath>

#include "layout/box_rectangle.h"
#include "layout/label_geometry.h"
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

// A plain callout leaves the lower left corner of its label, as the text runs, so its anchor is the point of the line
// nearest to that corner, which for a long label lies far from the label's middle and from the point nearest to it.
TEST_F(LeaderAnchor, TakesThePointOfTheLineNearestToTheCornerThatTheLeaderLeaves) {
  map.lineClass().SetBox({.type = PondraEngine::BoxType::SimpleCallout});
  map.AddLine({{0, 40}, {400, 40}}, u"Trondheim Bergen Stavanger Kristiansand");
  Measure();
  // Its 21 points lie 20 apart, at x = 0, 20, ..., 400.
  SetLabelGeometry({{0, 40}, {400, 40}});
  const struct {
    double x;
    float angle;
  } cases[] = {{151, 0}, {211, 0}, {262, 10}, {330, -10}, {205, 5}};
  for (const auto& [x, angle] : cases) {
    SCOPED_TRACE(x);
    const int ipos = AddPosition({x, 100}, angle);
    TrlPsn_SetFtrAnchor(eng, c_label, ipos, {1000, 40});
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    const Point2D corner = LabelFootprintCorners(eng, c_label, ipos).corners[0];
    ASSERT_LT(corner.x, x - 100.0);
    ASSERT_GT(std::abs(std::abs(std::remainder(corner.x, 20.0)) - 10.0), 1.0) << "no tie";
    EXPECT_EQ(Position(ipos).ftrAnchor->x, std::max(0.0, 20.0 * std::round(corner.x / 20.0)));
    EXPECT_EQ(Position(ipos).ftrAnchor->y, 40.0);
  }
}

}  // namespace
}  // namespace pondra
