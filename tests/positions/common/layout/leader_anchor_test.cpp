#include "positions/common/layout/leader_anchor.h"

#include "positions/common/layout/label_geometry.h"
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

}  // namespace
}  // namespace pondra
